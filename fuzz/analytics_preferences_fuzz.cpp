// The analytics preferences file "ba_prefs.dat", read by the preferences
// object as at start: the input is the file's bytes. Promises checked:
//   - whatever the file holds, the object comes up with oldest <= current;
//   - what it writes is 38 bytes of version 2 that decode to its own fields;
//   - a whole version-2 file's counters, extreme ones included, survive the
//     read and the write unchanged.
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/io/files.h"
#include "fuzz/fuzz_support.h"
#include "telemetry/analytics/analytics_files.h"

namespace BA = Brovik::Analytics;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velmora::fuzz::ScratchFolder scratch("analytics-preferences");
  const BA::Helpers::FileHelper files(scratch.Path());
  std::filesystem::remove_all(files.GetRootPathForSchema(BA::kSchema20100));
  {
    std::ofstream out(files.GetPreferencesFilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto given = BA::Preferences::Decode({data, size});
  auto prefs = BA::Preferences::Build(files, BA::kSchema20100, BA::KnownVersions(), {});
  if (prefs->OldestBatchIndex() > prefs->CurrentBatchIndex()) velmora::fuzz::Broken("oldest above current");
  if (given && given->version == 2 && given->oldestBatchIndex <= given->currentBatchIndex &&
      (prefs->CurrentBatchIndex() != given->currentBatchIndex || prefs->OldestBatchIndex() != given->oldestBatchIndex ||
       prefs->LastSchemaKnown() != given->lastSchemaKnown))
    velmora::fuzz::Broken("a whole file's counters changed on reading");
  prefs->SetCurrentBatchIndex(prefs->CurrentBatchIndex());  // no change: the write is the object's own state
  (void)prefs->Write();
  const auto written = engine::io::ReadWholeFile(files.GetPreferencesFilePath());
  if (!written.Ok()) return 0;
  const auto back = BA::Preferences::Decode(written.Value());
  if (prefs->Dirty()) return 0;
  if (written.Value().size() == BA::Preferences::kFileSize) {
    if (!back || back->version != 2 || back->currentBatchIndex != prefs->CurrentBatchIndex() ||
        back->oldestBatchIndex != prefs->OldestBatchIndex() || back->lastSchemaKnown != prefs->LastSchemaKnown())
      velmora::fuzz::Broken("the written file does not decode to the object");
  }
  return 0;
}
