/*
 * Answers the operator's browser with HTML pages that are put together here as strings. AddRoutes
 * binds paths to handlers, and Guarded stands in front of the pages that show or change data: it
 * tests the peer, then the sign-in, then, for a change, the form token. A change handler does its
 * work and then renders the matching list page with a notice of how it went. So the page handlers
 * take a notice, and those with change forms take the form token to print into them. The stores
 * arrive through Attach and may be null, which the handlers test before use.
 */
#include "server/console.h"

#include <cstdlib>
#include <ctime>
#include <regex>

#include "server/console_html.h"
#include "server/play_service.h"
#include "server/save_store.h"

namespace backup {
namespace {

namespace html = console_html;

constexpr const char* kPrefix = "/console";

bool FromThisMachine(const std::string& addr) {
  return addr.rfind("127.", 0) == 0 || addr == "::1" || addr.rfind("::ffff:127.", 0) == 0;
}

// An absent field reads as "", so callers cannot tell it from one left blank. For a repeated key,
// find gives one of the values without promising which.
std::string Field(const std::multimap<std::string, std::string>& form, const std::string& key) {
  auto it = form.find(key);
  return it == form.end() ? "" : it->second;
}

// Sets the status itself, so a caller that wants another one must set it after this returns, as
// MailSave does.
void Html(Response& res, int status, std::string page) {
  res.status = status;
  res.SetContent(std::move(page), "text/html; charset=utf-8");
  // The pages carry form tokens and operator data, so no cache may keep them.
  res.SetHeader("Cache-Control", "no-store");
  // With only 'self' allowed, the browser ignores inline scripts and styles. That is why the style
  // sheet and the script have their own routes and the forms carry data-confirm attributes instead
  // of inline handlers.
  res.SetHeader("Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'; form-action 'self'");
  res.SetHeader("X-Content-Type-Options", "nosniff");
  res.SetHeader("Referrer-Policy", "no-referrer");
}

void SeeOther(Response& res, const std::string& where) {
  // 303 makes the browser fetch the new place with GET even after a POST, so reloading the page it
  // lands on does not send the form again.
  res.status = 303;
  res.SetHeader("Location", where);
  res.SetHeader("Cache-Control", "no-store");
}

std::string UtcTime(int64_t seconds) {
  // Zero or less counts as no time known and gives an empty string. A value of 86400 gives
  // "1970-01-02 00:00 UTC".
  if (seconds <= 0) return "";
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // The _r form writes into our own struct; plain gmtime shares one static buffer between threads.
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", &utc);
  return buf;
}

// What the game-data document's head says: the application, the date and the level.
struct SaveHeader {
  std::string appId, date, level;
};

// Picks the values out by pattern, without parsing the document. The attributes must stand in this
// order and in single quotes; whatever is not found stays empty. For example, <Data
// Name='MyLevelLong' Value='42' gives the level "42".
SaveHeader ReadHeader(const std::string& document) {
  SaveHeader h;
  std::smatch m;
  // Static, because compiling a regex is costly: each is built on the first call and then shared
  // by later ones.
  static const std::regex header(R"(<Header AppId='([^']*)' SaveDate='([^']*)')");
  static const std::regex level(R"(<Data Name='MyLevelLong' Value='([^']*)')");
  // The commas keep both assignments under the one if. The matches point into the document, and
  // assigning them to the header's strings makes copies that outlive it.
  if (std::regex_search(document, m, header)) h.appId = m[1], h.date = m[2];
  if (std::regex_search(document, m, level)) h.level = m[1];
  return h;
}

// A personal kind is the general kind plus ten: 2 is rubies and 12 is personal rubies. A new kind
// must also be added to the list in KindOptions, or the form cannot offer it.
const char* KindName(int kind) {
  switch (kind) {
    case 0: return "notice";
    case 1: return "gold";
    case 2: return "rubies";
    case 3: return "gift notice";
    case 10: return "personal notice";
    case 11: return "personal gold";
    case 12: return "personal rubies";
    case 13: return "personal gift notice";
    default: return "unknown";
  }
}

// If the selected kind is not in the list, no option is marked and the browser shows the first
// one, kind 0.
std::string KindOptions(int selected) {
  std::string out;
  for (int k : {0, 1, 2, 3, 10, 11, 12, 13})
    out += "<option value=\"" + std::to_string(k) + "\"" + (k == selected ? " selected" : "") + ">" + std::to_string(k) +
           " &middot; " + KindName(k) + "</option>";
  return out;
}

// The add-or-change form for one post, with its preview; the fields as typed (a refused
// form comes back as the operator left it).
std::string PostFormHtml(const PostForm& f, int position, const std::string& expectedId, const std::string& formToken,
                         const std::string& caption) {
  // Only the value is escaped. The label, name and extra attributes go in as they are, so they
  // must stay literals from this code and never carry typed text.
  auto input = [](const char* label, const char* name, const std::string& value, const char* extra = "") {
    return std::string("<label>") + label + " <input name=\"" + name + "\" value=\"" + html::Escape(value) + "\" " + extra +
           "></label>";
  };
  // The preview is built from the typed fields just for display. Nothing here is checked or
  // stored; that is left to PostFileEditor when the form is sent.
  post_file::Post preview;
  preview.name = f.name, preview.info = f.info, preview.userId = f.userId;
  // atoi gives 0 for text that is not a number, so a bad kind previews as a notice and selects
  // option 0. The reward box still shows what was typed, because it prints the field and not the
  // parsed number.
  preview.kind = std::atoi(f.kind.c_str());
  preview.reward = std::atoi(f.reward.c_str());
  // The hidden position says which entry the form is for, with -1 for a new post. The expected id
  // travels beside it, so that Save learns which post the operator was looking at as well as where
  // it stood.
  return "<form method=\"post\" action=\"/console/mail/save\"><fieldset><legend>" + caption + "</legend>" +
         html::FormToken(formToken) + "<input type=\"hidden\" name=\"position\" value=\"" + std::to_string(position) +
         "\"><input type=\"hidden\" name=\"expected_id\" value=\"" + html::Escape(expectedId) + "\">" +
         input("Post number", "number", f.number, "size=\"4\" inputmode=\"numeric\"") +
         input("Id", "id", f.id, "size=\"8\" inputmode=\"numeric\" required") +
         "<label>Kind <select name=\"kind\">" + KindOptions(preview.kind) + "</select></label>" +
         input("Reward", "reward", f.reward, "size=\"10\" inputmode=\"numeric\"") +
         input("Name", "name", f.name, "size=\"24\"") + input("Text", "info", f.info, "size=\"40\"") +
         input("Player's user id (personal kinds)", "userId", f.userId, "size=\"18\"") +
         "<p class=\"muted\">In the game's mailbox:</p>" + html::MailPreview(preview) + "<p><button>Save the post</button></p>" +
         "</fieldset></form>";
}

// The values follow PostForm's field order: number, id, kind, reward, name, info, userId. MailSave
// and the blank form in MailPage fill it by position too, so a reordered struct would mix up
// fields in all three without a compile error.
PostForm FormOf(const post_file::Post& p, int number) {
  return {std::to_string(number), std::to_string(p.id), std::to_string(p.kind), std::to_string(p.reward), p.name, p.info, p.userId};
}

}  // namespace

std::multimap<std::string, std::string> FormFields(const Request& req) {
  const std::string type = req.Header("content-type");
  // A prefix test, so a type followed by "; charset=utf-8" still counts. Any other type gives no
  // fields at all, and a change sent that way by a signed-in browser then fails for want of its
  // form token.
  if (type.rfind("application/x-www-form-urlencoded", 0) != 0) return {};
  Request parsed;
  // The body has the same syntax as a query string, so it is dressed up as one and SplitTarget
  // does the parsing. The body id=7&kind=1 becomes the target /?id=7&kind=1 and comes back as two
  // params.
  parsed.target = "/?" + req.body;
  SplitTarget(parsed);
  return parsed.params;
}

// The config parameter is moved from first, so auth_ must read the token from config_. This works
// because config_ is declared before auth_ in the class, and members are built in that order.
OperatorConsole::OperatorConsole(ConsoleConfig config, LogSink log)
    : config_(std::move(config)), log_(std::move(log)), auth_(config_.token), signIns_(10, std::chrono::seconds(60)) {
  // With no post file configured posts_ stays null, and the mail handlers take that to mean there
  // is no mailbox to edit.
  if (!config_.postFile.empty()) posts_ = std::make_unique<PostFileEditor>(config_.postFile);
}

// The handlers capture this, so the console must stay alive, and at the same address, for as long
// as the route table can call them.
void OperatorConsole::AddRoutes(RouteTable& routes) {
  // Two adapters turn member functions into route handlers. This one is for viewing: it passes an
  // empty notice, no error, and false for changes. The other passes true, which makes Guarded
  // demand a form token, so a handler that alters data must be registered through change.
  auto page = [this](auto method) {
    return [this, method](const Request& q, Response& s) {
      Guarded(q, s, false, [this, method](const Request& r, const Form&, const std::string& t, Response& out) {
        (this->*method)(r, "", false, t, out);
      });
    };
  };
  auto change = [this](auto method) {
    return [this, method](const Request& q, Response& s) {
      Guarded(q, s, true, [this, method](const Request& r, const Form& f, const std::string& t, Response& out) {
        (this->*method)(r, f, t, out);
      });
    };
  };
  routes.Add("GET", "/console/console.css", [](const Request&, Response& s) {
    s.SetContent(html::kStyle, "text/css; charset=utf-8");
  });
  routes.Add("GET", "/console/console.js", [](const Request&, Response& s) {
    s.SetContent(html::kScript, "text/javascript; charset=utf-8");
  });
  routes.Add("GET", "/console/login", [this](const Request& q, Response& s) {
    if (!config_.allowNetwork && !FromThisMachine(q.remoteAddr)) return void(s.status = 404);
    Html(s, 200, html::SignInPage(""));
  });
  // Signing in cannot go through Guarded, which would turn away anyone without a session. SignIn
  // therefore repeats the peer test itself.
  routes.Add("POST", "/console/login", [this](const Request& q, Response& s) { SignIn(q, s); });
  routes.Add("POST", "/console/logout", [this](const Request& q, Response& s) { SignOut(q, s); });
  // One pattern covers /console, /console/ and /console/health. Health takes no error flag, so it
  // does not fit the page adapter and is wrapped by hand.
  routes.Add("GET", "/console(/|/health)?", [this](const Request& q, Response& s) {
    Guarded(q, s, false, [this](const Request& r, const Form&, const std::string& t, Response& out) {
      Health(r, "", t, out);
    });
  });
  routes.Add("GET", "/console/mail", page(&OperatorConsole::Mail));
  routes.Add("POST", "/console/mail/save", change(&OperatorConsole::MailSave));
  routes.Add("POST", "/console/mail/remove", change(&OperatorConsole::MailRemove));
  routes.Add("GET", "/console/saves", page(&OperatorConsole::Saves));
  routes.Add("POST", "/console/saves/remove", change(&OperatorConsole::SaveRemove));
  routes.Add("GET", "/console/boards", page(&OperatorConsole::Boards));
  routes.Add("POST", "/console/boards/remove", change(&OperatorConsole::BoardRemove));
}

// Calls the page only when the tests have passed, and before returning, so the references it hands
// over stay valid throughout. A refusal fills in the response and the page never runs.
void OperatorConsole::Guarded(const Request& req, Response& res, bool changes,
                              const std::function<void(const Request&, const Form&, const std::string&, Response&)>& page) {
  if (!config_.allowNetwork && !FromThisMachine(req.remoteAddr)) {
    res.status = 404;  // the console is not there for the network
    return;
  }
  std::string formToken;
  if (!auth_.Allowed(req, &formToken)) {
    // A browser that just opens a page is sent to the sign-in form. A POST, or a client that sent
    // an Authorization header, gets a plain 401, since a redirect would hide the failure from it.
    if (req.method == "GET" && !req.HasHeader("authorization")) return SeeOther(res, "/console/login");
    return Html(res, 401, html::SignInPage("Sign in with the operator token first."));
  }
  const Form form = FormFields(req);
  // A missing token reads as "" and is refused like a wrong one. Callers with a bearer token pass
  // without one; see FormAllowed.
  if (changes && !auth_.FormAllowed(req, Field(form, "form_token"))) {
    log_("console: a change from " + req.remoteAddr + " was refused: its form token is missing or wrong");
    return Html(res, 403, html::Page("Refused", "", "That form is out of date: open the page again.", true, ""));
  }
  page(req, form, formToken, res);
}

void OperatorConsole::SignIn(const Request& req, Response& res) {
  if (!config_.allowNetwork && !FromThisMachine(req.remoteAddr)) return void(res.status = 404);
  // The limiter is asked before the token is compared, so once an address is over its limit even
  // the right token gets 429. It is set up with 10 tries and 60 seconds, and the addresses are
  // counted apart.
  if (!signIns_.Allow(req.remoteAddr, SteadyNow())) {
    log_("console: sign-in from " + req.remoteAddr + " refused: too many tries");
    return Html(res, 429, html::SignInPage("Too many tries: wait a minute."));
  }
  if (!auth_.TokenMatches(Field(FormFields(req), "token"))) {
    log_("console: sign-in from " + req.remoteAddr + " refused: wrong token");
    return Html(res, 401, html::SignInPage("That is not the operator token."));
  }
  std::string formToken;
  // The session id goes only into the cookie. The form token is not needed here, because Guarded
  // looks it up again from the session on the next request.
  const std::string session = auth_.OpenSession(&formToken);
  log_("console: operator signed in from " + req.remoteAddr);
  // HttpOnly keeps scripts from reading the cookie, SameSite=Strict keeps it off requests started
  // by other sites, and the path limits it to the console. 43200 seconds is 12 hours; the server's
  // own limit is kSessionLife, and whichever ends first ends the session.
  res.SetHeader("Set-Cookie", std::string(ConsoleAuth::kCookie) + "=" + session +
                                  "; Path=/console; HttpOnly; SameSite=Strict; Max-Age=43200");
  SeeOther(res, "/console/health");
}

void OperatorConsole::SignOut(const Request& req, Response& res) {
  // The session is dropped on the server first, so a copy of the cookie kept elsewhere stops
  // working too.
  auth_.CloseSession(req);
  // A browser replaces a cookie only when name and path match, so the path must stay the same as
  // in SignIn. Max-Age=0 then makes it delete the cookie.
  res.SetHeader("Set-Cookie", std::string(ConsoleAuth::kCookie) + "=; Path=/console; HttpOnly; SameSite=Strict; Max-Age=0");
  SeeOther(res, "/console/login");
}

void OperatorConsole::Health(const Request&, const std::string& notice, const std::string&, Response& res) {
  std::string body = "<h2>Requests a minute, the last hour</h2>";
  // These figures come from Observe, which the server calls with each finished request's status.
  const auto minutes = stats_.LastHour();
  if (minutes.empty()) {
    body += "<p class=\"muted\">No requests in the last hour.</p>";
  } else {
    body += "<table><tr><th>minutes ago</th>";
    // Headings run by outcome index, and the cells below follow the order of counts. The two must
    // agree, or numbers end up under the wrong heading.
    for (int o = 0; o < ConsoleStats::kOutcomes; ++o) body += std::string("<th class=\"num\">") + ConsoleStats::OutcomeName(o) + "</th>";
    body += "</tr>";
    for (const auto& m : minutes) {
      body += "<tr><td>" + std::to_string(m.ago) + "</td>";
      for (int64_t c : m.counts) body += "<td class=\"num\">" + std::to_string(c) + "</td>";
      body += "</tr>";
    }
    body += "</table>";
  }
  body += "<h2>Refusals since the start, by reason</h2>";
  const auto refusals = stats_.Refusals();
  if (refusals.empty()) body += "<p class=\"muted\">None.</p>";
  else {
    body += "<table><tr><th>reason</th><th class=\"num\">requests</th></tr>";
    for (const auto& [why, n] : refusals) body += "<tr><td>" + html::Escape(why) + "</td><td class=\"num\">" + std::to_string(n) + "</td></tr>";
    body += "</table>";
  }
  body += "<h2>Storage</h2>";
  if (saves_) {
    // A store that cannot be read costs only this section; the request figures above are still
    // shown.
    try {
      const SaveOverview o = saves_->Overview();
      body += "<p>" + html::Escape(o.backend) + ", " + html::Grouped(o.bytes) + (o.bytes ? " bytes" : "0 bytes") + ", " +
              std::to_string(o.count) + " saves.</p>";
    } catch (const StoreError& e) {
      body += "<p class=\"notice error\">The save database cannot be read: " + html::Escape(e.what()) + "</p>";
    }
  }
  Html(res, 200, html::Page("Health", "health", notice, false, body));
}

void OperatorConsole::Mail(const Request& req, const std::string& notice, bool error, const std::string& formToken,
                           Response& res) {
  MailPage(req, notice, error, formToken, nullptr, -1, res);
}

// A draft is a refused form to show again as typed. Its position picks the place: 3 opens the
// change form of the entry at position 3 and fills it from the draft, while a negative one fills
// the add form. The other forms show what the file holds.
void OperatorConsole::MailPage(const Request&, const std::string& notice, bool error, const std::string& formToken,
                               const PostForm* draft, int draftPosition, Response& res) {
  if (!posts_) {
    return Html(res, 200, html::Page("Mailbox", "mail", notice, error,
                                     "<p>There is no post file: start the server with <code>--post-file FILE</code> to "
                                     "serve one and edit it here.</p>"));
  }
  // The file is read anew for each page, so the list shown after a save or removal includes that
  // change.
  const PostListing list = posts_->Read();
  std::string body = "<p class=\"muted\">" + html::Escape(posts_->path()) +
                     (list.exists ? "" : " (not made yet: the first post creates it)") +
                     (list.version.empty() ? "" : " &middot; version " + html::Escape(list.version)) + "</p>";
  if (!list.error.empty()) body += "<p class=\"notice error\">" + html::Escape(list.error) + "</p>";
  body += "<table><tr><th>post</th><th>Id</th><th>kind</th><th class=\"num\">reward</th><th>in the game's mailbox</th><th></th></tr>";
  int nextNumber = 0;
  for (const PostEntry& e : list.entries) {
    // Offers one past the highest number, counting entries the game skips, so a number in use is
    // not suggested. Posts 0, 1 and 4 lead to 5; the gap is not filled.
    nextNumber = std::max(nextNumber, e.number + 1);
    body += "<tr><td>Post_" + std::to_string(e.number) + "</td>";
    // An entry without a usable post has no id to send as the expected one, so it gets its problem
    // in place of the two forms.
    if (!e.post) {
      body += "<td colspan=\"4\" class=\"notice error\">The game skips it: " + html::Escape(e.problem) + "</td><td></td></tr>";
      continue;
    }
    const post_file::Post& p = *e.post;
    // Both forms send the id now in the file, even when the change form shows a draft with another
    // Id typed in. Taking the draft's id instead would make the expected id wrong whenever the
    // operator was changing the Id.
    body += "<td>" + std::to_string(p.id) + "</td><td>" + std::to_string(p.kind) + " &middot; " + KindName(p.kind) +
            "</td><td class=\"num\">" + html::Grouped(p.reward) + "</td><td>" + html::MailPreview(p) + "</td><td>" +
            "<details" + std::string(draft && draftPosition == e.position ? " open" : "") + "><summary>change</summary>" +
            PostFormHtml(draft && draftPosition == e.position ? *draft : FormOf(p, e.number), e.position,
                         std::to_string(p.id), formToken, "Change this post") +
            "</details><form method=\"post\" action=\"/console/mail/remove\" class=\"inline\" data-confirm=\"Remove post " +
            std::to_string(p.id) + "?\">" + html::FormToken(formToken) + "<input type=\"hidden\" name=\"position\" value=\"" +
            std::to_string(e.position) + "\"><input type=\"hidden\" name=\"expected_id\" value=\"" + std::to_string(p.id) +
            "\"><button class=\"danger\">Remove</button></form></td></tr>";
  }
  if (list.entries.empty()) body += "<tr><td colspan=\"6\" class=\"muted\">No posts.</td></tr>";
  body += "</table>";
  const PostForm fresh{std::to_string(nextNumber), "", "1", "1000", "", "", ""};
  // Past the last post number there is nothing valid to suggest, so the add form is left out.
  if (nextNumber <= post_file::kLastPost)
    body += PostFormHtml(draft && draftPosition < 0 ? *draft : fresh, -1, "", formToken, "Add a post");
  Html(res, 200, html::Page("Mailbox", "mail", notice, error, body));
}

void OperatorConsole::MailSave(const Request& req, const Form& f, const std::string& formToken, Response& res) {
  if (!posts_) return Mail(req, "", false, formToken, res);
  PostForm form{Field(f, "number"), Field(f, "id"), Field(f, "kind"), Field(f, "reward"),
                Field(f, "name"), Field(f, "info"), Field(f, "userId")};
  // A position that does not parse stays -1, the value the add form sends.
  int position = -1;
  try {
    position = std::stoi(Field(f, "position"));
  } catch (...) {
  }
  std::string why;
  if (!posts_->Save(form, position, Field(f, "expected_id"), &why)) {
    log_("console: post not saved: " + why);
    // The typed form goes back in as the draft, so the operator can correct it without entering
    // everything again.
    MailPage(req, "Not saved: " + why + ".", true, formToken, &form, position, res);
    // Must come after MailPage, which ends in Html and sets the status to 200.
    res.status = 422;
    return;
  }
  log_("console: post Post_" + form.number + " (Id " + form.id + ", kind " + form.kind + ", reward " + form.reward + ") " +
       (position < 0 ? "added" : "changed"));
  Mail(req, "Saved. The game reads it at its next scene start.", false, formToken, res);
}

// The same position and expected id pair as in MailSave goes to Remove, and a position that does
// not parse goes as -1. There is no typed text to keep, so a refusal needs only the notice.
void OperatorConsole::MailRemove(const Request& req, const Form& f, const std::string& formToken, Response& res) {
  if (!posts_) return Mail(req, "", false, formToken, res);
  int position = -1;
  try {
    position = std::stoi(Field(f, "position"));
  } catch (...) {
  }
  std::string why;
  if (!posts_->Remove(position, Field(f, "expected_id"), &why)) return Mail(req, "Not removed: " + why + ".", true, formToken, res);
  log_("console: post with Id " + Field(f, "expected_id") + " removed");
  Mail(req, "Removed.", false, formToken, res);
}

void OperatorConsole::Saves(const Request& req, const std::string& notice, bool error, const std::string& formToken,
                            Response& res) {
  std::string body;
  try {
    // Without a store an empty overview stands in, and the page still renders.
    const SaveOverview o = saves_ ? saves_->Overview() : SaveOverview{};
    body += "<p>" + std::to_string(o.count) + " saves (" + html::Escape(o.backend) + ")" +
            (o.newestId.empty() ? "." : "; the newest is <b>" + html::Escape(o.newestId) + "</b>, uploaded " + UtcTime(o.newestAt) + ".") +
            "</p>";
    body += "<form method=\"get\" action=\"/console/saves\"><label>Save id <input name=\"id\" value=\"" +
            html::Escape(req.Param("id")) + "\" required></label> <button>Look it up</button></form>";
    const std::string id = req.Param("id");
    // The same page serves the bare list and the look-up: the id comes from the query string, and
    // without one only the summary and the search form appear.
    if (!id.empty() && saves_) {
      std::optional<StoredSave> save = saves_->Find(id);
      if (!save) {
        body += "<p class=\"notice error\">There is no save with the id " + html::Escape(id) + ".</p>";
      } else {
        // The date, level and application come from the uploaded document itself, so they are
        // escaped like any typed text.
        const SaveHeader h = ReadHeader(save->document);
        body += "<table><tr><th>save id</th><th>saved on</th><th>level</th><th>application</th><th>restored</th><th class=\"num\">bytes</th></tr><tr><td>" +
                html::Escape(id) + "</td><td>" + html::Escape(h.date) + "</td><td>" + html::Escape(h.level) + "</td><td>" +
                html::Escape(h.appId) + "</td><td>" + (save->used ? "yes" : "no") + "</td><td class=\"num\">" +
                html::Grouped(static_cast<int64_t>(save->document.size())) + "</td></tr></table>" +
                "<form method=\"post\" action=\"/console/saves/remove\" data-confirm=\"Remove the save " + html::Escape(id) +
                " for good?\">" + html::FormToken(formToken) + "<input type=\"hidden\" name=\"id\" value=\"" + html::Escape(id) +
                "\"><label><input type=\"checkbox\" name=\"confirm\" value=\"yes\" required> I am sure</label> "
                "<button class=\"danger\">Remove this save</button></form>";
      }
    }
  } catch (const StoreError& e) {
    body += "<p class=\"notice error\">The save database cannot be read: " + html::Escape(e.what()) + "</p>";
  }
  Html(res, 200, html::Page("Saves", "saves", notice, error, body));
}

void OperatorConsole::SaveRemove(const Request& req, const Form& f, const std::string& formToken, Response& res) {
  const std::string id = Field(f, "id");
  // Saves looks up whatever id the request's params hold. Clearing them in a copy makes it show
  // the plain page, not a search for the save just removed.
  Request view = req;
  view.params.clear();
  // The checkbox is marked required, but only the browser enforces that, so it is tested again
  // before anything is removed.
  if (Field(f, "confirm") != "yes") return Saves(view, "Tick \"I am sure\" to remove a save.", true, formToken, res);
  bool removed = false;
  try {
    // With no store attached this is false without a call, and the answer is the same as for an
    // unknown id.
    removed = saves_ && saves_->Remove(id);
  } catch (const StoreError& e) {
    return Saves(view, std::string("Not removed: ") + e.what(), true, formToken, res);
  }
  if (removed) log_("console: save " + id + " removed");
  Saves(view, removed ? "The save " + id + " is removed." : "There is no save with the id " + id + ".", !removed, formToken, res);
}

void OperatorConsole::Boards(const Request&, const std::string& notice, bool error, const std::string& formToken,
                             Response& res) {
  if (!play_) {
    return Html(res, 200, html::Page("Leaderboards", "boards", notice, error,
                                     "<p>The play services are not served by this server.</p>"));
  }
  std::string body;
  const std::vector<std::string> names = play_->BoardNames();
  if (names.empty()) body += "<p class=\"muted\">No board has a score yet.</p>";
  for (const std::string& board : names) {
    // Asks for at most kTopRows rows of each board, so a score further down has no Remove button
    // here.
    const BoardView view = play_->Top(board, PlayService::kTopRows);
    body += "<h2>" + html::Escape(board) + " <span class=\"muted\">(" + std::to_string(view.players) + " players)</span></h2>"
            "<table><tr><th class=\"num\">rank</th><th>player</th><th class=\"num\">score</th><th>take it off the board</th></tr>";
    for (const BoardRow& r : view.top) {
      body += "<tr><td class=\"num\">" + std::to_string(r.rank) + "</td><td>" + html::Escape(r.player) +
              "</td><td class=\"num\">" + html::Grouped(r.score) + "</td><td><form method=\"post\" "
              "action=\"/console/boards/remove\" class=\"inline\" data-confirm=\"Take " + html::Escape(r.player) +
              "'s score off " + html::Escape(board) + "?\">" + html::FormToken(formToken) +
              "<input type=\"hidden\" name=\"board\" value=\"" + html::Escape(board) +
              "\"><input type=\"hidden\" name=\"player\" value=\"" + html::Escape(r.player) +
              "\"><input name=\"reason\" placeholder=\"reason (logged)\" required> <button class=\"danger\">Remove</button>"
              "</form></td></tr>";
    }
    body += "</table>";
  }
  Html(res, 200, html::Page("Leaderboards", "boards", notice, error, body));
}

void OperatorConsole::BoardRemove(const Request& req, const Form& f, const std::string& formToken, Response& res) {
  const std::string board = Field(f, "board"), player = Field(f, "player"), reason = Field(f, "reason");
  if (!play_) return Boards(req, "", false, formToken, res);
  // Tested before the store is touched, because the browser alone enforces the required field. The
  // reason goes on to RemoveScore with the board and player.
  if (reason.empty()) return Boards(req, "Give a reason: it goes in the log.", true, formToken, res);
  bool removed = false;
  try {
    removed = play_->RemoveScore(board, player, reason);
  } catch (const StoreError& e) {
    return Boards(req, std::string("Not removed: ") + e.what(), true, formToken, res);
  }
  Boards(req, removed ? player + "'s score is off " + board + "." : player + " has no score on " + board + ".", !removed,
         formToken, res);
}

}  // namespace backup
