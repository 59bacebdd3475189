/*
 * Runs web transfers on one worker thread around a curl multi handle and hands back their
 * outcomes. Submit queues an entry under the mutex and wakes the worker, whose loop takes the
 * queue, drops cancelled transfers, lets curl move data and finishes what ended. While curl works,
 * callbacks fill the shared WebTransfer; Finalize then sets its result before onDone runs. The
 * mutex guards the queue, the counters and the stop flag, while the list of active transfers
 * belongs to the worker alone. Stop has to join the worker before the multi handle is freed.
 */
#include "engine/io/web_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/io/loop_link.h"
#include "engine/io/web_transfer.h"

namespace engine::io {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Gives a view into the caller's buffer, so text that must outlive it has to be copied. Line ends
// are cut at the back only, because curl passes header lines with their CR LF.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Header names match without regard to case. The four-iterator form of equal also compares
// lengths, so "content-type" finds "Content-Type" but "Content" does not. The casts keep negative
// char values away from tolower, which is undefined for them.
bool HasHeader(const WebHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
    return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
  });
}

// Fallback for status lines without a phrase, as in HTTP/2. A code not listed, such as 418, ends
// up as "418 HTTP Error" in Finalize.
std::string_view StandardReason(int64_t code) {
  switch (code) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "HTTP Error";
  }
}

// Called by curl for each piece of the body. With a limit of 10 and 8 bytes held, a piece of 2 is
// taken and a piece of 3 is refused.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  const size_t bytes = size * count;
  // Refused while it arrives: a body past the limit is never held whole.
  if (transfer->maxResponseBytes > 0 && transfer->bytes.size() + bytes > transfer->maxResponseBytes) {
    transfer->responseTooLarge = true;
    // Returning fewer bytes than were offered makes curl abort with CURLE_WRITE_ERROR; Finalize
    // then uses the flag to word the error.
    return 0;
  }
  transfer->bytes.insert(transfer->bytes.end(), data, data + bytes);
  return bytes;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  const size_t bytes = size * count;
  const std::string_view line = Trim({data, bytes});
  if (line.starts_with("HTTP/")) {
    // A new status line (after a redirect or a 100 Continue): only the last answer's headers count.
    transfer->responseHeaders.clear();
    transfer->reason.clear();
    const size_t codeStart = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code and the reason is the
    // rest, "Not Found". "HTTP/2 200" has no second space, so the reason stays empty.
    const size_t reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
    if (reasonStart != std::string_view::npos) transfer->reason = std::string(Trim(line.substr(reasonStart + 1)));
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    // Repeated names are kept as separate entries in order of arrival. The colon must not come
    // first, so a line without a name is dropped, as is the blank line that ends the headers.
    transfer->responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return bytes;
}

/// One transfer on the worker thread with what curl needs kept alive for it.
struct Active {
  // Keeps the transfer alive while curl holds raw pointers to its body and to the callbacks'
  // target.
  std::shared_ptr<WebTransfer> transfer;
  std::function<void()> onDone;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // curl writes here through a raw pointer, so an Active must stay at one address; it is held by
  // unique_ptr, and only that pointer moves between containers.
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle refers to the header list, so it goes first. It must already be off the multi
  // handle. Both calls accept null, which covers an entry that was never configured.
  ~Active() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Builds the easy handle from the transfer's fixed fields. False means only that no handle could
// be made; the results of the single options are not checked.
bool Configure(Active& active) {
  WebTransfer& t = *active.transfer;
  CURL* easy = active.easy = curl_easy_init();
  if (easy == nullptr) return false;
  curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server must not be able to point the request at local files.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  // Keeps curl from using signals for timeouts, which does not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  if (t.timeoutSeconds > 0) {
    // Rounded up, since 0 would mean no timeout to curl: 0.0004 s becomes 1 ms and 1.5 s becomes
    // 1500 ms.
    const long ms = std::max(1L, static_cast<long>(std::ceil(t.timeoutSeconds * 1000.0)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
  }

  const bool sendsBody = t.method != "GET" && t.method != "HEAD";
  if (t.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (t.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    // A POST always carries a body, even one of length 0. Other verbs take this path only when
    // there are bytes to send, so a DELETE without a body sends none.
    if (t.method == "POST" || !t.body.empty()) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
      // curl does not copy these bytes, so the body must stay unchanged until the transfer ends.
      // An empty vector may give a null pointer, which would make curl ask a read callback for the
      // data; "" avoids that.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.empty() ? "" : reinterpret_cast<const char*>(t.body.data()));
    }
    // Replaces only the verb: a PUT with a body is set up as a POST and sent under its own name.
    if (t.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.method.c_str());
  }

  for (const auto& [name, value] : t.headers) {
    // "Name;" is how curl sends a header with an empty value ("Name:" would remove it).
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    active.headers = curl_slist_append(active.headers, line.c_str());
  }
  // The upload is raw: no form content type unless the caller names one, and
  // no "Expect: 100-continue" round trip.
  if (sendsBody && !HasHeader(t.headers, "Content-Type")) active.headers = curl_slist_append(active.headers, "Content-Type:");
  if (!HasHeader(t.headers, "Expect")) active.headers = curl_slist_append(active.headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active.headers);
  return true;
}

// Turns curl's outcome into the transfer's result and error text; it runs before onDone, which
// relies on both. An HTTP answer of 400 or more is a ProtocolError although curl reports success,
// for example "404 Not Found".
void Finalize(Active& active, CURLcode code) {
  WebTransfer& t = *active.transfer;
  long status = 0;
  curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
  t.responseCode = status;
  if (code == CURLE_OK) {
    if (status >= 400) {
      t.result = WebRequestResult::ProtocolError;
      t.error = std::to_string(status) + " " + (t.reason.empty() ? std::string(StandardReason(status)) : t.reason);
    } else {
      t.result = WebRequestResult::Success;
    }
    return;
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    t.result = WebRequestResult::ConnectionError;
    t.error = "Request timeout";
    return;
  }
  t.result = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING ? WebRequestResult::DataProcessingError
                                                                             : WebRequestResult::ConnectionError;
  t.error = active.errorText[0] != '\0' ? std::string(active.errorText) : std::string(curl_easy_strerror(code));
  if (t.responseTooLarge) {
    t.bytes.clear();
    t.error = "Response body over the limit of " + std::to_string(t.maxResponseBytes) + " bytes";
  }
}

class CurlTransportCore final : public WebTransportCore {
 public:
  explicit CurlTransportCore(core::FrameLoop& loop) : link_(std::make_shared<LoopLink>(loop)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlTransportCore() override { Stop(); }

  // Takes effect once; later calls return at the flag. The wakeup ends a poll that could otherwise
  // last up to a second, and the join ensures the worker has left the multi handle before it is
  // freed.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    link_->Detach();
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
  }

  bool Submit(std::shared_ptr<WebTransfer> transfer, std::function<void()> onDone) override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      auto active = std::make_unique<Active>();
      active->transfer = std::move(transfer);
      active->onDone = std::move(onDone);
      incoming_.push_back(std::move(active));
      ++inFlight_;
      ++started_;
    }
    curl_multi_wakeup(multi_);
    return true;
  }

  void Cancel(const std::shared_ptr<WebTransfer>& transfer) override {
    transfer->cancelled = true;
    // The flag is set before the wakeup so that the worker's next pass sees it. Holding the mutex
    // keeps Stop from starting between the check and the wakeup.
    std::lock_guard lock(mutex_);
    if (!stopping_) curl_multi_wakeup(multi_);
  }

  bool PostToMainThread(std::function<void()> work) override { return link_->Post(std::move(work)); }

  size_t InFlight() const override {
    std::lock_guard lock(mutex_);
    return inFlight_;
  }
  size_t Started() const override {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  void Ended() {
    std::lock_guard lock(mutex_);
    --inFlight_;
  }

  void Run() {
    std::vector<std::unique_ptr<Active>> active;
    // Outside the loop: a deque allocates as it is made, and the loop turns while idle too.
    std::deque<std::unique_ptr<Active>> fresh;
    for (;;) {
      fresh.clear();
      {
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        fresh.swap(incoming_);
      }
      for (auto& entry : fresh) {
        // Checked in this order so that a transfer cancelled while queued never gets a curl
        // handle. Rejected entries stay in fresh and are freed by the clear on the next pass.
        if (entry->transfer->cancelled || !Configure(*entry) || curl_multi_add_handle(multi_, entry->easy) != CURLM_OK) {
          if (!entry->transfer->cancelled) {
            entry->transfer->result = WebRequestResult::ConnectionError;
            entry->transfer->error = "the request could not be started";
            entry->onDone();
          }
          Ended();
          continue;
        }
        active.push_back(std::move(entry));
      }
      // The predicate also does the removal work. It runs once per entry, so the count drops once,
      // and the handle leaves the multi before the erase frees it.
      std::erase_if(active, [&](const std::unique_ptr<Active>& entry) {
        if (!entry->transfer->cancelled) return false;
        curl_multi_remove_handle(multi_, entry->easy);
        Ended();
        return true;
      });

      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& entry) { return entry->easy == message->easy_handle; });
        if (it == active.end()) continue;
        // Taken out of the list first, so the entry lives until the end of this turn and its
        // handle outlasts Finalize.
        std::unique_ptr<Active> done = std::move(*it);
        active.erase(it);
        curl_multi_remove_handle(multi_, done->easy);
        Finalize(*done, message->data.result);
        // Cancel may have come after the sweep above, so the flag is read again. The mutex is not
        // held here, and InFlight still counts this transfer while onDone runs.
        if (!done->transfer->cancelled) done->onDone();
        Ended();
      }
      // Sleeps until a socket is ready, a curl timer is due, a wakeup arrives or a second has
      // passed. A wakeup sent before the poll starts makes it return at once, so it is not lost.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi before the list's destructor cleans them up. No onDone is
    // called for these transfers.
    for (auto& entry : active) curl_multi_remove_handle(multi_, entry->easy);
  }

  std::shared_ptr<LoopLink> link_;
  CURLM* multi_ = nullptr;
  mutable std::mutex mutex_;
  std::deque<std::unique_ptr<Active>> incoming_;
  size_t inFlight_ = 0;
  size_t started_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace

WebTransport::WebTransport(core::FrameLoop& loop) : core_(std::make_shared<CurlTransportCore>(loop)) {}

// Stops explicitly because the core is shared: another owner could keep it alive, and its
// destructor would then not run here. The cast holds because the constructor makes no other type.
WebTransport::~WebTransport() { static_cast<CurlTransportCore&>(*core_).Stop(); }

size_t WebTransport::InFlight() const { return core_->InFlight(); }
size_t WebTransport::Started() const { return core_->Started(); }

}  // namespace engine::io
