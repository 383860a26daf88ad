/*
 * Fetches the post text in a routine that Start launches and passes it to the mailbox as a
 * CallPost message. Awake must have read the address before Start tests it. The outcome, a failure
 * text or the whole download, stays in _loadLog.
 */
#include "persistence/load_data_from_web.h"

#include "persistence/post_file.h"
#include "persistence/post_mgr.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/settings.h"

namespace {
constexpr const char* kFailed = "다운로드 실패";
constexpr const char* kNoFile = "파일 없음. 다운로드 실패";
}  // namespace

void LoadDataFromWeb::Awake() { path = eng::CurrentSettings().Get("post.url"); }

void LoadDataFromWeb::Start() {
  if (path.empty()) {
    eng::Log("No post file address is set (post.url): the mailbox stays empty");
    return;
  }
  StartRoutine(DataLoadTimeOut());
}

eng::Routine LoadDataFromWeb::DataLoadTimeOut() {
  eng::HttpLimits limits;
  // Five seconds beyond the routine's own limit, 10 against 5 by default, so the loop below
  // normally gives up first.
  limits.timeoutSeconds = timeOut + 5;
  eng::HttpHandle req = eng::Http().Get(path, limits);
  for (float timer = 0; !req->Ended(); timer += eng::DeltaTime()) {
    if (timer > timeOut) {
      if (!req->Error().empty()) eng::Log(req->Error());  // still running: there is none yet
      eng::Log(kFailed);
      req->Abandon();
      _loadLog = kFailed;
      co_return;
    }
    co_await eng::WaitFrame{};
  }
  _dataText = req->Body();
  // The body alone decides from here: one that does not look like a post file never reaches the
  // mailbox.
  if (!post_file::LooksLikePostFile(_dataText)) {
    eng::Log(kNoFile);
    _loadLog = kNoFile;
    co_return;
  }
  eng::Log("다운로드 성공");
  _loadLog = _dataText;
  if (PostMgr* mgr = PostMgr::_postMgr.get()) eng::SendMessage(mgr->gameObject(), "CallPost", _dataText);
  else eng::Log("LoadDataFromWeb: there is no mailbox to take the post file");
}
