/*
 * Talks to the backup server and turns its answers into messages for the controller.
 * UploadUserData and DownloadUserData check the configuration and the inputs, then start a
 * routine; a restore is two routines in a row, DataIdCheck and, on its approval, DownloadDataFile.
 * Each way through an upload or a restore ends in one report, so that the screen is not left
 * waiting. DownloadCheck stands apart and leaves only log lines. Awake has to run first, as it
 * builds the addresses and sets configured_.
 */
#include "persistence/web_www_mgr.h"

#include "core/texts.h"
#include "persistence/name_string_check.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/md5.h"
#include "platform/settings.h"

namespace {

// Curl's own limits stand behind the frame-time limits, for when frames stop coming.
eng::HttpLimits Limits(double seconds) {
  eng::HttpLimits l;
  l.timeoutSeconds = seconds;
  l.maxBodyBytes = 256 * 1024;  // a document is a few kilobytes; answers are one line
  return l;
}

// An error text for the log: should a transfer's error ever quote the address, the
// password in its query is cut out.
std::string Printable(std::string text) {
  for (size_t at = text.find("savepw="); at != std::string::npos; at = text.find("savepw=", at + 7)) {
    // The value ends at the next &, space or quote, or with the text: "savepw=abc&hash=1" becomes
    // "savepw=***&hash=1".
    const size_t end = text.find_first_of("& \"'", at + 7);
    text.replace(at + 7, end == std::string::npos ? std::string::npos : end - at - 7, "***");
  }
  return text;
}

// An answer for the log: one line of printable characters, cut short.
std::string AnswerLine(const std::string& body) {
  std::string out;
  // Unsigned matters: as signed values, bytes from 0x80 up would be negative, fall below 0x20 and
  // turn into '?'.
  for (unsigned char c : body.substr(0, 80)) out.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
  return body.size() > 80 ? out + "..." : out;
}

}  // namespace

void WebWwwMgr::Awake() {
  const eng::Settings& s = eng::CurrentSettings();
  std::string base = s.Get("backup.base_url");
  while (!base.empty() && base.back() == '/') base.pop_back();  // "http://host/" names the same server
  secretKey = s.Get("backup.secret");
  // Tested after the slashes are trimmed, so a base of "/" counts as not set. The addresses below
  // are built regardless; the upload, restore and report calls test this flag before using them.
  configured_ = !base.empty() && !secretKey.empty();
  uploadDataURL = base + "/usergamedata/dataupload.php";
  downloadDataURL = base + "/usergamedata/data/";
  dataidcheckURL = base + "/usergamedata/dataidcheck.php";
  downloadcheckURL = base + "/usergamedata/downloadcheck.php";
}

std::string WebWwwMgr::Md5Sum(const std::string& text) const { return eng::Md5Hex(text); }

// id and pw go in as they are, so callers must have passed them through NameStringCheck; an & in
// either would start a new parameter.
std::string WebWwwMgr::UploadAddress(const std::string& id, const std::string& pw) const {
  return uploadDataURL + "?saveid=" + id + "&savepw=" + pw + "&filename=" + id + ".txt&hash=" +
         Md5Sum(id + secretKey);
}

std::string WebWwwMgr::IdCheckAddress(const std::string& id, const std::string& pw) const {
  return dataidcheckURL + "?saveid=" + id + "&savepw=" + pw + "&hash=" + Md5Sum(id + secretKey);
}

// Must name the same file as the filename parameter in UploadAddress: the id plus .txt.
std::string WebWwwMgr::DownloadAddress(const std::string& id) const {
  return downloadDataURL + id + ".txt";
}

std::string WebWwwMgr::DownloadCheckAddress(const std::string& id) const {
  return downloadcheckURL + "?saveid=" + id + "&hash=" + Md5Sum(id + secretKey);
}

// A negative textId stands for the not-configured text, 127. The text goes out before the report,
// so the wording is there when the outcome arrives.
void WebWwwMgr::SaveOutcome(int textId, const char* report) {
  eng::SendMessage(gameObject(), "ShowSaveLogText", Text(textId < 0 ? kBackupNotConfiguredText : textId));
  eng::SendMessage(gameObject(), report);
}

void WebWwwMgr::LoadFailed(int textId) {
  eng::SendMessage(gameObject(), "ShowLoadLogText", Text(textId < 0 ? kBackupNotConfiguredText : textId));
  eng::SendMessage(gameObject(), "FailDataLoad");
}

void WebWwwMgr::UploadUserData(const std::string& id, const std::string& pw, const std::string& document) {
  if (!configured_) {
    eng::Log("Backup is not configured (backup.base_url, backup.secret)");
    return SaveOutcome(-1, "FailDataSave");
  }
  // The screen checked them; they go into an address unescaped, so check again here.
  if (!NameStringCheck(id) || !NameStringCheck(pw)) {
    eng::Log("Upload refused: the save id or password is not made of letters, digits and _");
    return SaveOutcome(111, "FailDataSave");
  }
  StartRoutine(UploadDataFile(id, pw, document));
}

void WebWwwMgr::DownloadUserData(const std::string& id, const std::string& pw) {
  if (!configured_) {
    eng::Log("Backup is not configured (backup.base_url, backup.secret)");
    return LoadFailed(-1);
  }
  if (!NameStringCheck(id) || !NameStringCheck(pw)) {
    eng::Log("Restore refused: the save id or password is not made of letters, digits and _");
    return LoadFailed(111);
  }
  StartRoutine(DataIdCheck(id, pw));
}

void WebWwwMgr::DownloadCheck(std::string id) {
  // A refusal here is silent, unlike in the two calls above: this exchange has no outcome message
  // at all.
  if (!configured_ || !NameStringCheck(id)) return;
  StartRoutine(DownloadCheckRoutine(std::move(id)));
}

// The strings are taken by value because the routine outlives the call that started it; references
// could dangle after the first wait.
eng::Routine WebWwwMgr::UploadDataFile(std::string id, std::string pw, std::string document) {
  const eng::HttpFilePart part{"file", id + ".txt", "text/txt", document};
  eng::Log("Start Upload");
  // The transfer's own limit is 5 seconds longer, 35 against 30 by default, so the frame timer
  // normally ends the wait first.
  eng::HttpHandle req = eng::Http().PostFile(UploadAddress(id, pw), part, Limits(exchangeTimeOut + 5));
  // Ended is tested before the timer, so an answer that arrives in the very frame the limit passes
  // still counts.
  for (float timer = 0; !req->Ended(); timer += eng::DeltaTime()) {
    if (timer > exchangeTimeOut) {
      req->Abandon();
      eng::Log("Upload timed out");
      SaveOutcome(116, "FailDataSave");
      co_return;
    }
    co_await eng::WaitFrame{};
  }
  if (!req->Error().empty()) {
    eng::Log("Upload failed: " + Printable(req->Error()));
    SaveOutcome(116, "FailDataSave");
  } else if (req->Body() == "Uploaded!") {
    eng::Log("Upload Success");
    SaveOutcome(117, "CompleteDataSave");
  } else if (req->Body() == "AlreadyName") {
    eng::Log("The Id has already been used.");
    SaveOutcome(118, "FailDataSave");
  } else {
    // Answers are compared whole, so even "Uploaded!" with a line break after it lands here.
    eng::Log("Upload failed: an answer the game does not know");
    SaveOutcome(116, "FailDataSave");
  }
}

// First half of a restore. Only the exact answer download_ok leads on; the other endings go
// through LoadFailed.
eng::Routine WebWwwMgr::DataIdCheck(std::string id, std::string pw) {
  eng::HttpHandle req = eng::Http().Get(IdCheckAddress(id, pw), Limits(exchangeTimeOut + 5));
  for (float timer = 0; !req->Ended(); timer += eng::DeltaTime()) {
    if (timer > exchangeTimeOut) {
      req->Abandon();
      eng::Log("There was an error: the id check timed out");
      LoadFailed(122);
      co_return;
    }
    co_await eng::WaitFrame{};
  }
  if (!req->Error().empty()) {
    // The loading panel must not stay up: the failure is reported like any other.
    eng::Log("There was an error " + Printable(req->Error()));
    LoadFailed(122);
    co_return;
  }
  const std::string& body = req->Body();
  eng::Log(AnswerLine(body));
  if (body == "download_ok") {
    eng::Log("download start ok");
    // No report here: DownloadDataFile now owes the controller the outcome.
    StartRoutine(DownloadDataFile(id));
  } else if (body == "It is already used data.") {
    LoadFailed(119);
  } else if (body == "The password is incorrect.") {
    LoadFailed(120);
  } else if (body == "There is no data.") {
    LoadFailed(121);
  } else {
    LoadFailed(122);
  }
}

eng::Routine WebWwwMgr::DownloadDataFile(std::string id) {
  const std::string address = DownloadAddress(id);
  eng::Log(address);
  eng::HttpHandle req = eng::Http().Get(address, Limits(timeOut + 5));
  for (float timer = 0; !req->Ended(); timer += eng::DeltaTime()) {
    if (timer > timeOut) {
      if (!req->Error().empty()) eng::Log(req->Error());  // still running: there is none yet
      eng::Log("download failed");
      req->Abandon();
      LoadFailed(122);
      co_return;
    }
    co_await eng::WaitFrame{};
  }
  // The body alone decides: an error page ("<!DOCTYPE ...") or nothing is a missing save.
  const std::string body = req->Body();
  // The second test is true when the first '!' is the second character, as in "<!DOCTYPE". A '!'
  // further on does no harm, but a document must not have one in that place.
  if (body.empty() || body.find('!') == 1) {
    eng::Log("no file. download failed");
    LoadFailed(122);
    co_return;
  }
  eng::Log("download successed");
  eng::SendMessage(gameObject(), "CompleteDataLoad", body);
}

eng::Routine WebWwwMgr::DownloadCheckRoutine(std::string id) {
  eng::HttpHandle req = eng::Http().Get(DownloadCheckAddress(id), Limits(exchangeTimeOut));
  // No frame timer runs here, so the transfer's limit alone ends a wait without an answer. The
  // lambda may hold req by reference, since req lives on in the suspended routine.
  co_await eng::WaitUntil{[&req] { return req->Ended(); }};
  if (!req->Error().empty()) eng::Log("There was an error " + Printable(req->Error()));
  else eng::Log("download check ok");
}
