/*
 * Supplies the default file locations, both through one helper that joins a name onto a documents
 * subfolder and leaves the bare folder for an empty name.
 */
#include "data/ShellPort.h"

#include "framework/core/WQX_Path.h"

namespace {

std::string InDocuments(std::string_view folder, std::string_view file) {
  std::string path = WQX_Path::GetDocumentsFilePath(folder);
  if (!file.empty()) path = WQX_Path::JoinInside(path, file);
  return path;
}

}  // namespace

std::string ShellPort::DataFilePath(std::string_view file) const {
  return InDocuments("qvrdata", file);
}

std::string ShellPort::ServerDataFilePath(std::string_view file) const {
  return InDocuments("qvrserver", file);
}
