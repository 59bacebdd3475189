/*
 * Instantiates the installer once, for the types that the header's extern template declares.
 */
#include "app/navigation/lettora_transition_installer.h"

namespace Lettora::Scripts::Runtime::Transitions {

template class LettoraTransitionInstaller<Levels::LevelConfigData, Levels::CategoryConfigurationData, float, float>;

}  // namespace Lettora::Scripts::Runtime::Transitions
