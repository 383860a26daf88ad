/*
 * Builds the operator console's HTML by joining strings, with no state between calls. Titles,
 * notices, tokens and post texts pass through Escape on their way in. Page wraps a body that is
 * already HTML, so a view puts fragments such as FormToken and MailPreview into that body first.
 * The script finds its elements by the class names and order that MailPreview writes.
 */
#include "server/console_html.h"

namespace backup::console_html {

// One pass over the input, so the ampersands it writes are not escaped again: 5 < 6 becomes 5 &lt;
// 6. Both kinds of quote are replaced too, because results also go inside quoted attributes, as in
// FormToken.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Zero gives an empty string, not 0. The sign is taken off before grouping and put back at the
// end, so that it never counts as a digit.
std::string Grouped(int64_t value) {
  if (value == 0) return "";
  std::string digits = std::to_string(value < 0 ? -value : value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the count of digits from it to the end is a multiple of
    // three. For 1234567 that is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567; the i > 0
    // test keeps 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

// title and notice are plain text and are escaped here. body goes in as it is, so the caller must
// have escaped any text within it.
std::string Page(const std::string& title, const std::string& current, const std::string& notice, bool noticeIsError,
                 const std::string& body) {
  std::string nav;
  // current is compared with the path, not the label: mail marks the Mailbox link, and a value
  // that matches no path marks nothing.
  for (const auto& [path, name] : {std::pair<const char*, const char*>{"health", "Health"}, {"mail", "Mailbox"},
                                   {"saves", "Saves"}, {"boards", "Leaderboards"}})
    nav += std::string("<a href=\"/console/") + path + "\"" + (current == path ? " class=\"here\"" : "") + ">" + name + "</a>";
  std::string page =
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
      "content=\"width=device-width\"><title>" + Escape(title) + " - Idle Mine operator console</title>"
      "<link rel=\"stylesheet\" href=\"/console/console.css\"><script src=\"/console/console.js\" defer></script>"
      "</head><body><header><span class=\"brand\">Idle Mine &middot; operator console</span><nav>" + nav +
      "</nav><form method=\"post\" action=\"/console/logout\" class=\"out\"><button>Sign out</button></form></header><main>"
      "<h1>" + Escape(title) + "</h1>";
  if (!notice.empty())
    page += std::string("<p class=\"notice") + (noticeIsError ? " error" : "") + "\" role=\"status\">" + Escape(notice) + "</p>";
  return page + body + "</main></body></html>";
}

std::string SignInPage(const std::string& notice) {
  std::string page =
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Sign in - Idle Mine operator console</title>"
      "<link rel=\"stylesheet\" href=\"/console/console.css\"></head><body class=\"signin\"><main>"
      "<h1>Idle Mine operator console</h1>";
  if (!notice.empty()) page += "<p class=\"notice error\" role=\"status\">" + Escape(notice) + "</p>";
  return page +
         "<form method=\"post\" action=\"/console/login\"><label>Operator token <input type=\"password\" name=\"token\" "
         "autocomplete=\"current-password\" autofocus required></label><button>Sign in</button></form></main></body></html>";
}

std::string MailPreview(const post_file::Post& p) {
  static const char* icons[] = {"notice", "gold", "ruby", "gift"};
  int icon = p.kind % 10;
  // The last digit picks the icon, but only for kinds below 4 and from 10 to 13. Kind 12 gives 2,
  // the ruby; kind 22 also gives 2 but lies outside both ranges and gets the empty icon. The test
  // on icon keeps the array index in range.
  std::string badge = icon >= 0 && icon <= 3 && (p.kind < 4 || (p.kind >= 10 && p.kind < 14))
                          ? std::string("<span class=\"icon ") + icons[icon] + "\"></span>"
                          : std::string("<span class=\"icon none\"></span>");
  // The span is written even without a reward, because the script looks it up to fill in an amount
  // as the operator types.
  std::string reward = "<span class=\"reward\">" + (p.reward > 0 ? Grouped(p.reward) : "") + "</span>";
  std::string who = post_file::Personal(p.kind) ? "<span class=\"who\">only for " + Escape(p.userId) + "</span>" : "";
  // The script rewrites the first b and the first span inside words, so the info span has to stay
  // ahead of the who span.
  return "<div class=\"mail\">" + badge + "<div class=\"words\"><b>[" + Escape(p.name) + "]</b><span>" + Escape(p.info) +
         "</span>" + who + "</div>" + reward + "<span class=\"claim\">Claim</span></div>";
}

std::string FormToken(const std::string& token) {
  return "<input type=\"hidden\" name=\"form_token\" value=\"" + Escape(token) + "\">";
}

// Class names tie these rules to the markup above: a new icon needs a rule here and its name in
// both icon lists, MailPreview's and the script's.
const char* const kStyle = R"css(
body{margin:0;font:15px/1.45 system-ui,sans-serif;background:#f6f1e6;color:#2d2418}
header{display:flex;gap:18px;align-items:center;background:#5b3d1e;color:#fff;padding:10px 18px}
header .brand{font-weight:700}header nav{display:flex;gap:6px;flex:1}
header a{color:#f6e3c0;text-decoration:none;padding:4px 10px;border-radius:6px}header a.here{background:#8a5d2e;color:#fff}
header .out button{background:none;border:1px solid #f6e3c0;color:#f6e3c0}
main{max-width:1100px;margin:0 auto;padding:18px}h1{font-size:22px;margin:4px 0 14px}h2{font-size:17px;margin:22px 0 8px}
table{border-collapse:collapse;width:100%;background:#fffdf8;margin-bottom:10px}
th,td{border-bottom:1px solid #e2d6bf;padding:6px 8px;text-align:left;vertical-align:top}th{background:#efe4cf}
td.num,th.num{text-align:right}form.inline{display:inline}
button{background:#8a5d2e;color:#fff;border:0;border-radius:6px;padding:6px 12px;font:inherit;cursor:pointer}
button.danger{background:#a33b2b}input,select,textarea{font:inherit;padding:4px 6px;border:1px solid #c9b796;border-radius:4px}
fieldset{border:1px solid #d8c8a8;background:#fffdf8;border-radius:8px;margin:0 0 14px;padding:10px 14px}
fieldset label{display:inline-block;margin:4px 14px 4px 0}.notice{padding:8px 12px;border-radius:6px;background:#e4f2dc}
.notice.error{background:#f7dcd6;color:#7a1f12}.muted{color:#7b6b52}
.mail{display:flex;align-items:center;gap:10px;background:#6b4a2b;color:#fff;border-radius:10px;padding:8px 10px;min-width:340px}
.mail .words{display:flex;flex-direction:column;flex:1}.mail .who{font-size:12px;color:#f2d59a}
.mail .reward{font-weight:700;color:#ffe07a}.mail .claim{background:#5aa44a;border-radius:14px;padding:3px 10px;font-size:13px}
.icon{width:30px;height:30px;border-radius:50%;display:inline-block;flex:none}.icon.gold{background:radial-gradient(#ffe58a,#d9a21b)}
.icon.ruby{background:radial-gradient(#ff8fa5,#c21d45);border-radius:6px;transform:rotate(45deg) scale(.8)}
.icon.notice{background:#d8cdb8}.icon.gift{background:#73b2e0}.icon.none{background:transparent;border:1px dashed #c9b796}
body.signin main{max-width:420px;margin-top:12vh}body.signin form{display:flex;flex-direction:column;gap:12px}
)css";

// Asks before anything is removed, and redraws the mailbox preview as a post is typed.
const char* const kScript = R"js(
document.addEventListener('submit', function (e) {
  var ask = e.target.getAttribute('data-confirm');
  if (ask && !window.confirm(ask)) e.preventDefault();
});
document.addEventListener('input', function (e) {
  var form = e.target.form;
  if (!form || !form.querySelector('.mail')) return;
  var v = function (n) { return (form.elements[n] || {}).value || ''; };
  var card = form.querySelector('.mail');
  card.querySelector('b').textContent = '[' + v('name') + ']';
  card.querySelector('.words span').textContent = v('info');
  var r = parseInt(v('reward'), 10), reward = card.querySelector('.reward');
  if (reward) reward.textContent = r > 0 ? r.toLocaleString('en-US') : '';
  var kind = parseInt(v('kind'), 10), icon = card.querySelector('.icon');
  icon.className = 'icon ' + (['notice', 'gold', 'ruby', 'gift'][kind % 10] || 'none');
});
)js";

}  // namespace backup::console_html
