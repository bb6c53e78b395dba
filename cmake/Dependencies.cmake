# Every outside library of the tree, found once here and exposed as an imported target.
# scripts/install-deps installs all of them on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)   # build-time generators

find_package(pugixml REQUIRED)                       # pugixml::pugixml
find_package(LibXml2 REQUIRED)                       # LibXml2::LibXml2
find_package(ZLIB REQUIRED)                          # ZLIB::ZLIB
# libzip through pkg-config: Debian's CMake package names tools that libzip-dev does not ship.
pkg_check_modules(libzip REQUIRED IMPORTED_TARGET libzip)      # PkgConfig::libzip
find_package(CURL REQUIRED)                          # CURL::libcurl
find_package(nlohmann_json REQUIRED)                 # nlohmann_json::nlohmann_json
find_package(ICU REQUIRED COMPONENTS uc i18n)        # ICU::uc ICU::i18n
find_package(PNG REQUIRED)                           # PNG::PNG
find_package(JPEG REQUIRED)                          # JPEG::JPEG
pkg_check_modules(nettle REQUIRED IMPORTED_TARGET nettle)       # PkgConfig::nettle
pkg_check_modules(lz4 REQUIRED IMPORTED_TARGET liblz4)          # PkgConfig::lz4
pkg_check_modules(pcre2 REQUIRED IMPORTED_TARGET libpcre2-8)    # PkgConfig::pcre2
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib) # PkgConfig::httplib (tests, sandbox)

# The test harness (engine/testing) is built on GoogleTest; benchmarks and the fuzz targets that
# play what they read in a scene drive scenes with it too.
if(QVR_TESTS OR QVR_BENCH OR QVR_FUZZ)
  find_package(GTest REQUIRED)                       # GTest::gtest GTest::gmock
endif()
if(QVR_TESTS)
  include(GoogleTest)
endif()
if(QVR_BENCH)
  find_package(benchmark REQUIRED)                   # benchmark::benchmark
  find_package(liblzf QUIET)                         # benchmark reference only
endif()
