/*
 * Forwards the error to the engine log, whose header the templates then need not include.
 */
#include "foundations/result/result_exception_extensions.h"

#include "engine/core/log.h"

namespace Brovik::Common::detail {

void LogResultException(const std::exception_ptr& error) { engine::core::Log::Exception(error); }

}  // namespace Brovik::Common::detail
