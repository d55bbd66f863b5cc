/*
 * Stands in for the platform dialogs. Messages, questions with their default buttons, and file
 * requests are stored in call order. Answers come from deques the test fills and are taken from
 * the front. questions and question_defaults grow together, so one index gives a question's text
 * and its default.
 */
#pragma once
// Dialogs that never open a window: answers are queued by the test, and every
// request is recorded.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace brelvane::testing {

class ScriptedDialogs : public platform::Dialogs {
 public:
  struct Message {
    std::string text, title;
    platform::DialogIcon icon;
  };
  std::vector<Message> messages;
  std::vector<std::string> questions;                   // "title text"
  std::vector<platform::DefaultButton> question_defaults;  // the default button of each
  std::vector<platform::FileDialogRequest> file_requests;
  std::deque<platform::Answer> question_answers;        // empty: No
  std::deque<std::optional<std::string>> file_answers;  // empty: cancelled

  void message(const std::string& text, const std::string& title, platform::DialogIcon icon) override {
    messages.push_back({text, title, icon});
  }
  platform::Answer question(const std::string& text, const std::string& title,
                            platform::DefaultButton default_button) override {
    questions.push_back(title + " " + text);
    question_defaults.push_back(default_button);
    if (question_answers.empty()) return platform::Answer::No;
    const platform::Answer answer = question_answers.front();
    question_answers.pop_front();
    return answer;
  }
  std::optional<std::string> open_file(const platform::FileDialogRequest& request) override {
    return next_file(request);
  }
  std::optional<std::string> save_file(const platform::FileDialogRequest& request) override {
    return next_file(request);
  }

 private:
  // Open and save draw from the same queue, so a test must queue answers in the order the dialogs
  // are asked for.
  std::optional<std::string> next_file(const platform::FileDialogRequest& request) {
    file_requests.push_back(request);
    if (file_answers.empty()) return std::nullopt;
    auto answer = file_answers.front();
    file_answers.pop_front();
    return answer;
  }
};

}  // namespace brelvane::testing
