#pragma once
// Plain HTML for the operator console: escaping, the page around each view, and the game's
// mailbox entry drawn as the game draws it (for the preview of a post).
#include <string>

#include "persistence/post_file.h"

namespace backup::console_html {

std::string Escape(const std::string& text);
// "###,###" grouping, as the mailbox shows a reward.
std::string Grouped(int64_t value);
// The whole page: the navigation (marking `current`), a notice line when given, the body.
std::string Page(const std::string& title, const std::string& current, const std::string& notice,
                 bool noticeIsError, const std::string& body);
// The sign-in page (no navigation).
std::string SignInPage(const std::string& notice);
// One mailbox entry as the player sees it: "[Name]", the text, the reward and its icon.
std::string MailPreview(const post_file::Post& post);
// A hidden field with the session's form token.
std::string FormToken(const std::string& token);

// The console's own style sheet and script.
extern const char* const kStyle;
extern const char* const kScript;

}  // namespace backup::console_html
