/*
 * Packs and unpacks whole byte buffers in memory with zlib. Compressing makes one call into a
 * buffer sized for the worst case and throws on failure; decompressing grows its output piece by
 * piece and returns none on failure.
 */
#include "telemetry/records/gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace Brovik::Analytics::Helpers {

namespace {
// zlib's window bits plus 16 select the gzip header and trailer.
constexpr int kGzipWindow = 15 + 16;
constexpr size_t kChunk = 16384;
}  // namespace

std::vector<uint8_t> Compress(std::span<const uint8_t> data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // The bound leaves room for the single Z_FINISH call to complete, and it depends on the settings
  // given to deflateInit2.
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // Freed before the check, so the throw does not leak zlib's state.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
  return out;
}

std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> data) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  std::vector<uint8_t> out;
  int result = Z_OK;
  while (result == Z_OK) {
    out.resize(out.size() + kChunk);
    // Recomputed each round, because resize may move the buffer.
    stream.next_out = out.data() + out.size() - kChunk;
    stream.avail_out = kChunk;
    result = inflate(&stream, Z_NO_FLUSH);
    out.resize(out.size() - stream.avail_out);
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  // Leftover input means bytes after the first member, which are refused too.
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

}  // namespace Brovik::Analytics::Helpers
