#pragma once
// Message boxes and file dialogs behind an interface: the program uses Qt's,
// tests a scripted implementation that records what was asked.
#include <optional>
#include <string>

class QWidget;

namespace brelvane::platform {

enum class DialogIcon { None, Information, Warning, Critical, Question };

// The answer to a Yes/No question. Escape or the box's close button answers
// neither: the user withdrew the command that asked.
enum class Answer { Yes, No, Cancelled };
// The button that Enter presses.
enum class DefaultButton { Yes, No };

struct FileDialogRequest {
  std::string title;
  std::string filter;             // Qt filter text, e.g. "实验文件 (*.aie)"
  std::string default_extension;  // without the dot; a save dialog adds it to a name that has none
  std::string initial_path;       // folder or file name to start from
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void message(const std::string& text, const std::string& title, DialogIcon icon) = 0;
  // A question with the buttons Yes and No.
  virtual Answer question(const std::string& text, const std::string& title, DefaultButton default_button) = 0;
  // The chosen path, nullopt when cancelled.
  virtual std::optional<std::string> open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> save_file(const FileDialogRequest& request) = 0;
};

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}
  void message(const std::string& text, const std::string& title, DialogIcon icon) override;
  Answer question(const std::string& text, const std::string& title, DefaultButton default_button) override;
  std::optional<std::string> open_file(const FileDialogRequest& request) override;
  std::optional<std::string> save_file(const FileDialogRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace brelvane::platform
