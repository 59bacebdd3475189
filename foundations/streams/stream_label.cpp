/*
 * Turns a stream's run-time type information into its trace label.
 */
#include "foundations/streams/stream_label.h"

#include "engine/di/type_name.h"

namespace Common {

std::string StreamLabel(const std::type_info& runtimeClass) { return engine::di::TypeName(runtimeClass); }

}  // namespace Common
