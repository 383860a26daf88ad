#pragma once
// A PostgreSQL cluster of its own for tests and benchmarks: initdb and pg_ctl in a
// temporary folder, on a free port of 127.0.0.1, removed again when it goes.
#include <memory>
#include <string>

namespace backup {

class ThrowawayCluster {
 public:
  // Null with *whyNot set when the server binaries are missing or the cluster would not
  // start. durable=false turns fsync off (tests); benchmarks keep it on.
  static std::unique_ptr<ThrowawayCluster> Start(bool durable, std::string* whyNot);
  ~ThrowawayCluster();
  ThrowawayCluster(const ThrowawayCluster&) = delete;
  ThrowawayCluster& operator=(const ThrowawayCluster&) = delete;

  // The connection address the server's --db takes.
  const std::string& uri() const { return uri_; }
  // Runs one statement as the superuser; throws on failure.
  void Execute(const std::string& sql) const;

 private:
  ThrowawayCluster(std::string bin, std::string folder) : bin_(std::move(bin)), folder_(std::move(folder)) {}
  bool Init(bool durable, std::string* whyNot);

  std::string bin_;
  std::string folder_;
  std::string uri_;
  bool running_ = false;
};

}  // namespace backup
