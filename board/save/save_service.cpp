/*
 * Keeps a float result unchanged as its saved form and ranks two by plain less-than.
 */
#include "board/save/save_service.h"

namespace Lettora::Scripts::Runtime::Proto {

float SaveService::ConvertToSaveData(const float& result) { return result; }

// A NaN on either side compares false, so the old save stays.
bool SaveService::ReplaceSaveData(const float& oldSave, const float& newSave) { return oldSave < newSave; }

}  // namespace Lettora::Scripts::Runtime::Proto
