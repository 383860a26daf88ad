#include "server/testing/backup_client.h"

#include "server/request_hash.h"

namespace backup {
namespace {

// A failed transfer has no response to read, so it becomes the default Reply: status 0 and an
// empty body.
Reply ToReply(const httplib::Result& result) {
  if (!result) return Reply{};
  return Reply{result->status, result->body};
}

}  // namespace

BackupClient::BackupClient(int port, std::string secret, const std::string& sourceAddress)
    : http_("127.0.0.1", port), secret_(std::move(secret)) {
  if (!sourceAddress.empty()) http_.set_interface(sourceAddress);
  http_.set_connection_timeout(10, 0);
  http_.set_read_timeout(30, 0);
  http_.set_write_timeout(30, 0);
}

// The id comes first and the secret follows with no separator; swapping them would give another
// digest.
std::string BackupClient::HashOf(const std::string& id) const { return Md5Hex(id + secret_); }

Reply BackupClient::Upload(const std::string& id, const std::string& password,
                           const std::string& document) {
  const std::string fileName = id + ".txt";
  return PostFile("/usergamedata/dataupload.php?saveid=" + id + "&savepw=" + password +
                      "&filename=" + fileName + "&hash=" + HashOf(id),
                  fileName, document);
}

Reply BackupClient::IdCheck(const std::string& id, const std::string& password) {
  return Get("/usergamedata/dataidcheck.php?saveid=" + id + "&savepw=" + password +
             "&hash=" + HashOf(id));
}

Reply BackupClient::Fetch(const std::string& id) { return Get("/usergamedata/data/" + id + ".txt"); }

Reply BackupClient::DownloadCheck(const std::string& id) {
  return Get("/usergamedata/downloadcheck.php?saveid=" + id + "&hash=" + HashOf(id));
}

Reply BackupClient::Get(const std::string& target) { return ToReply(http_.Get(target)); }

Reply BackupClient::PostFile(const std::string& target, const std::string& fileName,
                             const std::string& content) {
  httplib::MultipartFormDataItems items = {{"file", content, fileName, "text/txt"}};
  return ToReply(http_.Post(target, items));
}

}  // namespace backup
