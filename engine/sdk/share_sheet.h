#pragma once
/// The platform's share sheet: a subject and a text the player sends through
/// an application of their choice. Desktop build: no sheet exists, so the
/// text goes to the clipboard for the player to paste where they like (the
/// window's clipboard through the front end; headless, a clipboard that
/// keeps the text). The recording stand-in keeps every request for tests.

#include <memory>
#include <string>
#include <utility>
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

/// Where copied text goes.
class IClipboard {
 public:
  virtual ~IClipboard() = default;
  /// False when the platform refused the text.
  virtual bool SetText(const std::string& text) = 0;
  /// What it holds now; "" when empty or unreadable.
  virtual std::string GetText() const = 0;
};

/// A clipboard without a window: keeps the last text. Main thread only.
class MemoryClipboard final : public IClipboard {
 public:
  bool SetText(const std::string& text) override {
    text_ = text;
    return true;
  }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

/// Copies each request's text (the subject is for mail, which a clipboard has
/// no use for) and logs one line saying so, or that the copy failed.
class ClipboardShareSheet final : public IShareSheet {
 public:
  explicit ClipboardShareSheet(std::shared_ptr<IClipboard> clipboard) : clipboard_(std::move(clipboard)) {}
  void Share(const ShareRequest& request) override;

 private:
  std::shared_ptr<IClipboard> clipboard_;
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
