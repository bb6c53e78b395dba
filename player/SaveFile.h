#pragma once
// SaveFile: how the player's save files (device, account, customer service, notices) are read and
// written: one XML document under a known root element, enciphered with the data key (plain XML in
// the development editor), replaced whole or not at all.
//
// A file that exists but cannot be read (it does not decipher, does not parse or has another root)
// is never overwritten: it is renamed aside ("<name>.corrupt", "<name>.corrupt1", ...) with a
// warning and the owner starts from its defaults. When even the rename fails the state is Stuck
// and the owner must not write that path for the rest of the run.
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

class SaveFile {
 public:
  enum class State { Missing, Loaded, SetAside, Stuck };

  struct Loaded {
    State state = State::Missing;
    std::unique_ptr<pugi::xml_document> doc;  // with state Loaded only
    pugi::xml_node Root() const;
  };

  static Loaded Load(const std::string& path, std::string_view root);
  // False, with a warning and the old file kept, when the write failed.
  static bool Save(const std::string& path, const pugi::xml_document& doc);

  // A text (a login id from a platform or a server) made safe as part of a file name: as given
  // when it holds only [A-Za-z0-9._@+-] and is at most 64 long; otherwise every other character
  // becomes "_", the text is cut to 48 and "~" with 8 hexadecimal digits of its MD5 follows, so
  // that two ids never share a file.
  static std::string NamePart(std::string_view text);
  // "cn" in the China build, else empty: the region suffix of the save files' names.
  static std::string RegionSuffix();
  // The file of that name in the documents folder.
  static std::string DocumentPath(std::string_view file_name);
};
