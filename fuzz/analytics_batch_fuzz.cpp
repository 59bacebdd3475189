// An analytics batch file as the event service receives it: the input is the
// gzip stream. Promises checked:
//   - a stream that inflates and verifies reads whole: every record's fields
//     can be walked without leaving the buffer;
//   - a batch read back packs again, through the object model, into a buffer
//     that verifies and carries the same record counts.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "telemetry/records/batch_objects.h"
#include "telemetry/records/gzip.h"

namespace {

using namespace Brovik::Analytics::Data;

// A vector field missing from the buffer reads as null and counts as 0, so the comparison at the
// end treats an absent list and an empty one alike.
template <class V>
size_t Count(const V* vector) {
  return vector ? vector->size() : 0;
}

// An absent string is a null pointer in FlatBuffers, so it becomes a default Text instead of being
// dereferenced.
Text Copy(const flatbuffers::String* s) { return s ? Text(s->str()) : Text(); }

Events::ParameterListT CopyParameters(
    const flatbuffers::Vector<flatbuffers::Offset<Events::EventParameter>>* parameters) {
  // An absent list stays nullopt, while a present but empty one comes back as an empty vector; the
  // two remain distinct in the rebuilt batch.
  if (!parameters) return std::nullopt;
  std::vector<Events::EventParameterT> out;
  for (const auto* p : *parameters)
    out.push_back({.Name = Copy(p->name()),
                   .Type = p->type(),
                   .ValueString = Copy(p->value_string()),
                   .ValueDouble = p->value_double(),
                   .ValueLong = p->value_long(),
                   .ValueByte = p->value_byte()});
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libFuzzer calls this once, before the first input.
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto flat = Brovik::Analytics::Helpers::Decompress({data, size});
  // Input that does not inflate is an ordinary rejection, not a finding.
  if (!flat) return 0;
  flatbuffers::Verifier verifier(flat->data(), flat->size());
  // Has to come before GetBatch: the generated accessors follow offsets in the buffer without
  // checking them, so reading an unverified buffer could run past its end.
  if (!VerifyBatchBuffer(verifier)) return 0;
  // Points into the inflated bytes without copying them, so flat must stay alive while batch is
  // read.
  const Batch* batch = GetBatch(flat->data());

  // Walk the kinds the client writes and rebuild them through the object model.
  BatchT copy;
  copy.BatchIndex = batch->batch_index();
  copy.ApplicationId = Copy(batch->application_id());
  copy.CreationTs = batch->creation_ts();
  if (const auto* list = batch->custom_events()) {
    // Creates the list even if the loop adds nothing, so a present but empty list stays present in
    // the copy.
    copy.CustomEvents.emplace();
    for (const auto* e : *list)
      copy.CustomEvents->push_back({.Name = Copy(e->name()),
                                    .Parameters = CopyParameters(e->parameters()),
                                    .RealActivity = e->real_activity(),
                                    .Ts = e->ts()});
  }
  if (const auto* list = batch->user_plays()) {
    copy.UserPlays.emplace();
    for (const auto* e : *list)
      copy.UserPlays->push_back({.LevelId = Copy(e->level_id()),
                                 .LevelIndex = e->level_index(),
                                 .LatticeType = Copy(e->lattice_type()),
                                 .MoveStatus = Copy(e->move_status()),
                                 .ActionData = Copy(e->action_data()),
                                 .Parameters = CopyParameters(e->parameters()),
                                 .RealActivity = e->real_activity(),
                                 .Ts = e->ts()});
  }
  // The user properties and the device fields below are read but not put into the copy. Asking a
  // string for its size touches its stored length, and each table or string on the way may be
  // null, so it is tested first.
  if (const auto* list = batch->user_properties()) {
    for (const auto* p : *list) {
      if (p->user_id_user_property() && p->user_id_user_property()->value()) (void)p->user_id_user_property()->value()->size();
      if (p->custom_user_property() && p->custom_user_property()->key()) (void)p->custom_user_property()->key()->size();
    }
  }
  if (const auto* status = batch->device_status()) (void)status->current_batch_index();
  if (const auto* info = batch->device_info(); info && info->os()) (void)info->os()->size();

  Builder fbb(1024);
  const auto packed = FinishBatch(fbb, copy);
  flatbuffers::Verifier again(packed.data(), packed.size());
  // The rebuilt batch comes from the program's own packing, so here a failed check is reported as
  // broken instead of being passed over.
  if (!VerifyBatchBuffer(again)) velmora::fuzz::Broken("a batch packed from a read one does not verify");
  const Batch* reread = GetBatch(packed.data());
  // Compares the two record counts and the batch index, not the fields inside the records: three
  // custom events read must be three again after packing.
  if (Count(reread->custom_events()) != Count(batch->custom_events()) ||
      Count(reread->user_plays()) != Count(batch->user_plays()) || reread->batch_index() != batch->batch_index())
    velmora::fuzz::Broken("a batch packed again lost records");
  const auto zipped = Brovik::Analytics::Helpers::Compress(packed);
  // The inflated bytes must equal the packed ones exactly; a result that failed to inflate also
  // compares unequal and is reported.
  if (Brovik::Analytics::Helpers::Decompress(zipped) != packed) velmora::fuzz::Broken("gzip does not round-trip");
  return 0;
}
