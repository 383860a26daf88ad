/*
 * Lists, saves and removes the posts of one XML file, naming each by its position among the root's
 * elements. Save has Check turn the form into a post before it touches the file. Save and Remove
 * then load the whole document, make sure the position still holds the Id the caller saw, and pass
 * the new text to ReplaceFile. The mutex is held from reading to renaming, so two edits through
 * the same object cannot overwrite each other.
 */
#include "server/post_file_editor.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "server/console_auth.h"

namespace backup {
namespace {

constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8'?>\n";

// The text must be a number to its last character and fit an int. On failure *out may have changed
// all the same: "12x" returns false but leaves 12 there.
bool WholeInt(const std::string& text, int* out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool KnownKind(int kind) { return (kind >= 0 && kind <= 3) || (kind >= 10 && kind <= 13); }
// Check wants a reward above 0 for these kinds; kind 0 with a reward of 0 passes, kind 1 with 0
// does not.
bool PaysReward(int kind) { return kind == 1 || kind == 2 || kind == 11 || kind == 12; }

// XML 1.0 cannot hold most control characters; a tab or a line feed is fine.
bool Printable(const std::string& text) {
  // Unsigned, so that the bytes of UTF-8 letters are not taken for negative values below 0x20.
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n') return false;
  return true;
}

bool ReadText(const std::string& path, std::string* text, bool* exists) {
  std::ifstream in(path, std::ios::binary);
  *exists = in.is_open();
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return !in.bad();
}

// The root's elements in order (comments and text between them are no posts).
std::vector<pugi::xml_node> Elements(pugi::xml_node root) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node e : root.children())
    if (e.type() == pugi::node_element) out.push_back(e);
  return out;
}

// A position outside the list gives an empty node, which tests as false, so callers check the
// result and not the range.
pugi::xml_node ElementAt(pugi::xml_node root, int position) {
  const std::vector<pugi::xml_node> all = Elements(root);
  return position >= 0 && position < static_cast<int>(all.size()) ? all[position] : pugi::xml_node();
}

std::string Serialize(const pugi::xml_document& doc) {
  std::ostringstream out;
  // pugixml is told to leave out its own declaration because kDeclaration is put in front by hand;
  // without the flag there would be two.
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return kDeclaration + out.str();
}

// Writes the whole text beside the file and renames it over: the old file or the new one.
bool ReplaceFile(const std::string& path, const std::string& text, std::string* why) {
  // The temporary file is in the same directory because a rename cannot cross file systems. The
  // random part and O_EXCL keep it from reusing a file that is already there.
  const std::string temp = path + ".new-" + RandomHex().substr(0, 12);
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // The comma sets the reason and then returns false; the methods below use the same form.
  if (fd < 0) return *why = "cannot write beside " + path, false;
  size_t done = 0;
  // One write may take fewer bytes than asked, so each round goes on from done.
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The text is synced before the rename, so the path is not switched to data that may not have
  // reached the disk.
  const bool ok = done == text.size() && fsync(fd) == 0;
  close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return *why = "cannot write " + path, false;
  }
  return true;
}

}  // namespace

// The number is returned beside the post because it is kept in the element's name, not in an
// attribute. The kind is settled first, as the rules for reward and user id depend on it.
std::optional<post_file::Post> PostFileEditor::Check(const PostForm& f, int* number, std::string* why) {
  post_file::Post p;
  *number = post_file::PostNumber("Post_" + f.number);
  if (*number < 0) return *why = "the post number must be 0 to 999, written without leading zeros", std::nullopt;
  if (!WholeInt(f.id, &p.id)) return *why = "the Id must be a whole number", std::nullopt;
  if (!WholeInt(f.kind, &p.kind)) return *why = "the kind must be a whole number", std::nullopt;
  if (!KnownKind(p.kind)) return *why = "kind " + f.kind + " is not one the game shows (0-3, 10-13)", std::nullopt;
  if (!WholeInt(f.reward, &p.reward) || p.reward < 0)
    return *why = "the reward must be a whole number from 0 to 2147483647", std::nullopt;
  if (PaysReward(p.kind) && p.reward == 0) return *why = "a gift of 0 pays nothing: give a reward above 0", std::nullopt;
  if (post_file::Personal(p.kind) && f.userId.empty())
    return *why = "a personal post (kind 11-13) needs the player's user id", std::nullopt;
  if (!Printable(f.name) || !Printable(f.info) || !Printable(f.userId))
    return *why = "the texts may not hold control characters", std::nullopt;
  p.name = f.name, p.info = f.info, p.userId = f.userId;
  return p;
}

PostListing PostFileEditor::Read() const {
  std::lock_guard lock(mutex_);
  PostListing out;
  std::string text;
  if (!ReadText(path_, &text, &out.exists)) {
    // A file that could not be opened gives an empty listing with exists false and no error text.
    if (out.exists) out.error = "the post file cannot be read";
    return out;
  }
  pugi::xml_document doc;
  if (!post_file::LooksLikePostFile(text) || !doc.load_buffer(text.data(), text.size()))
    return out.error = "the post file is not an XML document the game reads", out;
  int position = 0;
  for (pugi::xml_node e : Elements(doc.child("rows"))) {
    const int n = post_file::PostNumber(e.name());
    if (n >= 0) {
      PostEntry entry;
      entry.position = position, entry.number = n;
      // A post that does not read is listed too, with its problem, so that it can be found and
      // removed by its position.
      entry.post = post_file::ReadPost(e, &entry.problem);
      out.entries.push_back(entry);
    } else if (std::string(e.name()) == "Version" && e.attribute("Version")) {
      out.version = e.attribute("Version").value();
    }
    // Counts elements that are no posts as well, because Save and Remove look positions up in the
    // same full list. With Version first, the first post is at position 1.
    ++position;
  }
  return out;
}

// A negative position adds the post at the end; any other replaces the element there and keeps its
// place.
bool PostFileEditor::Save(const PostForm& form, int position, const std::string& expectedId, std::string* why) {
  int number = 0;
  std::optional<post_file::Post> post = Check(form, &number, why);
  if (!post) return false;
  std::lock_guard lock(mutex_);
  std::string text;
  bool exists = false;
  pugi::xml_document doc;
  if (ReadText(path_, &text, &exists)) {
    if (!post_file::LooksLikePostFile(text) || !doc.load_buffer(text.data(), text.size()))
      return *why = "the post file is not an XML document the game reads; it is left as it is", false;
  } else if (exists) {
    return *why = "the post file cannot be read", false;
  }
  pugi::xml_node root = doc.child("rows");
  // With no file yet the document is still empty here, and the first save creates its root.
  if (!root) root = doc.append_child("rows");
  // The same Id twice would be claimed together: one claim marks both.
  int i = 0;
  for (pugi::xml_node e : Elements(root)) {
    std::string ignored;
    // The post being edited is passed over, so it may keep its own Id. A new post has a negative
    // position, which matches no element, so it is compared with every post that can be read.
    if (i++ != position && post_file::PostNumber(e.name()) >= 0)
      if (auto other = post_file::ReadPost(e, &ignored); other && other->id == post->id)
        return *why = "another post has the Id " + form.id + " already", false;
  }
  pugi::xml_node e;
  if (position < 0) {
    e = root.append_child(("Post_" + std::to_string(number)).c_str());
  } else {
    e = ElementAt(root, position);
    // If posts were added or removed since the caller's list was made, this position may hold
    // another post; the Id tells.
    if (!e || e.attribute("Id").value() != expectedId)
      return *why = "the post file changed meanwhile: look at the list again", false;
    e.set_name(("Post_" + std::to_string(number)).c_str());
    // Attributes are dropped and written anew, so none of the old post's values is left behind.
    e.remove_attributes();
  }
  e.append_attribute("Id") = form.id.c_str();
  e.append_attribute("Kind") = form.kind.c_str();
  e.append_attribute("Name") = post->name.c_str();
  e.append_attribute("Info") = post->info.c_str();
  e.append_attribute("Reward") = form.reward.c_str();
  e.append_attribute("UserId") = post->userId.c_str();
  const std::string out = Serialize(doc);
  // Read back as the game will: the same post, or nothing is written.
  pugi::xml_document check;
  std::string problem;
  if (!post_file::LooksLikePostFile(out) || !check.load_buffer(out.data(), out.size()))
    return *why = "the file would not read back", false;
  // A new post's position is the number of elements before it, counted as Elements does: after two
  // posts and a comment it is 2.
  int target = position;
  if (target < 0) {
    target = 0;
    for (pugi::xml_node x = e.previous_sibling(); x; x = x.previous_sibling()) target += x.type() == pugi::node_element;
  }
  const pugi::xml_node x = ElementAt(check.child("rows"), target);
  std::optional<post_file::Post> back = x ? post_file::ReadPost(x, &problem) : std::nullopt;
  // Compared with the values Check parsed. A difference returns before ReplaceFile, so the file on
  // disk stays as it was.
  if (!back || post_file::PostNumber(x.name()) != number || back->id != post->id || back->kind != post->kind ||
      back->reward != post->reward || back->name != post->name || back->info != post->info ||
      back->userId != post->userId)
    return *why = "the game would read this post differently", false;
  return ReplaceFile(path_, out, why);
}


// Works from the element's name and Id without reading the post, so an entry listed with a problem
// can be removed too.
bool PostFileEditor::Remove(int position, const std::string& expectedId, std::string* why) {
  std::lock_guard lock(mutex_);
  std::string text;
  bool exists = false;
  pugi::xml_document doc;
  if (!ReadText(path_, &text, &exists) || !doc.load_buffer(text.data(), text.size()))
    return *why = "the post file cannot be read", false;
  pugi::xml_node root = doc.child("rows");
  pugi::xml_node e = ElementAt(root, position);
  // The name test keeps Version and other elements that are no posts from being removed by their
  // position.
  if (!e || post_file::PostNumber(e.name()) < 0 || e.attribute("Id").value() != expectedId)
    return *why = "the post file changed meanwhile: look at the list again", false;
  root.remove_child(e);
  return ReplaceFile(path_, Serialize(doc), why);
}

}  // namespace backup
