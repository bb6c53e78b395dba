#pragma once
// WQX_Path: where the client's files live (documents, temporary cache, read-only content, the
// application folder) for the running platform, and the URL forms of local files. The engine's
// folders serve: documents in its persistent data folder, the cache in its temporary cache folder
// (the development editor keeps both in folders "_doc_" and "_temporaryCachePath_" beside the
// project), and on the desktop player the application folder is the data folder's parent.
//
// Names joined onto a folder often come from outside (server URLs, patch lists), so a join never
// leaves its folder: a name that is absolute or has a ".." part gives the empty text and a warning
// instead of a path elsewhere on disk.
#include <string>
#include <string_view>

class WQX_Path {
 public:
  static std::string GetDocumentsFilePath();
  static std::string GetDocumentsFilePath(std::string_view fileName);
  static std::string GetTemporaryCachedPath();
  static std::string GetTemporaryCachedPath(std::string_view filename);
  static std::string GetStreamingAssetsPath();
  static std::string GetStreamingAssetsPath(std::string_view filename);
  static std::string GetApplicationPath();
  static std::string GetApplicationPath(std::string_view filename);

  // "jar:file:///{0}!/assets/{1}": an asset inside an Android expansion file.
  static std::string GetOBBAssetPath(std::string_view obb_main_path, std::string_view file_name);
  // "file://{0}": the URL of a local file.
  static std::string GetWWWFilePath(std::string_view path);
  // The cache file of a web image: the cache folder joined with base_path and a name made of the
  // first 16 digits of the whole URL's MD5 digest, "_" and the URL's last part (everything after
  // its last "/", a query included, cut to keep the name within 255 bytes), so that two URLs never
  // share a file. The empty text when that part is empty, "." or "..".
  static std::string URLImage2FilePath(std::string_view base_path, std::string_view url);

  // folder joined with name, kept inside folder (see above); an empty name gives folder itself.
  static std::string JoinInside(std::string_view folder, std::string_view name);
};
