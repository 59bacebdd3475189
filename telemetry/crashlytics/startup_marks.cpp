#include "telemetry/crashlytics/startup_marks.h"

#include <stdexcept>

namespace Crashlytics {

void CrashlyticsTester::Update() {
  if (updatesBeforeException - 1 < 0) {
    updatesBeforeException = kFramesBetweenReports;
    // Thrown and caught at once so that the report carries where it came from.
    try {
      throw std::runtime_error("test exception please ignore");
    } catch (const std::exception& error) {
      crashReporting_->RecordException(error);
    }
  } else {
    --updatesBeforeException;
  }
}

}  // namespace Crashlytics
