#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Breaks a UTF-8 text into lines no wider than maxWidth, as `width` measures them: at
// spaces between words, and between any two characters of scripts written without spaces
// (Chinese, Japanese), never before closing punctuation. Line breaks already in the text
// stay; a word wider than the line stands alone on its line.
std::string WrapText(std::string_view text, float maxWidth,
                     const std::function<float(std::string_view)>& width);

}  // namespace eng
