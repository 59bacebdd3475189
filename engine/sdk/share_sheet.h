#pragma once
/// The platform's share sheet: a subject and a text the player sends through
/// an application of their choice. Desktop build: the recording stand-in
/// keeps every request and shows nothing.

#include <string>
#include <vector>

namespace engine::sdk {

struct ShareRequest {
  std::string subject;
  /// The message, links included.
  std::string text;
  bool operator==(const ShareRequest&) const = default;
};

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  /// Opens the sheet and returns at once; the platform tells nothing of what the player chose.
  virtual void Share(const ShareRequest& request) = 0;
};

/// Main thread only.
class RecordingShareSheet final : public IShareSheet {
 public:
  void Share(const ShareRequest& request) override { requests_.push_back(request); }
  const std::vector<ShareRequest>& Requests() const { return requests_; }

 private:
  std::vector<ShareRequest> requests_;
};

}  // namespace engine::sdk
