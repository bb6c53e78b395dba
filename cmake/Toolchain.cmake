# Compiler flags that hold for the whole tree. Battles must be bit-reproducible, so floating point
# stays strict: no fast-math, no contraction into fused multiply-adds, no host-specific code.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

# A sanitizer build with debug information runs to several gigabytes: compressed debug sections
# keep it a fraction of that, and -pipe keeps the compiler's assembly out of the temporary folder,
# so a build does not fail on a nearly full disk.
add_compile_options(-pipe)
if(CMAKE_BUILD_TYPE MATCHES "Deb")
  add_compile_options(-gz)
  add_link_options(-gz)
  # The debug information proper stays in a .dwo file beside each object, where the debugger
  # finds it; executables keep the line tables (enough for sanitizer and crash reports). Linking
  # the debug information of every library into each test executable was most of the link
  # time and of the build tree's size.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-gsplit-dwarf)
  endif()
  # Variable locations without the assignment tracking pass, which takes a quarter of the
  # compile time of optimised code; the debugger shows more variables as optimised out. The pass
  # and its switch are GCC's alone: clang refuses the flag.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-var-tracking-assignments)
  endif()
endif()

# The reach report (scripts/unreached) asks the linker which functions nothing refers to: every
# function gets a section of its own, and nothing is inlined or folded away before the linker
# sees it.
set(CMAKE_C_FLAGS_REACH "-O0")
set(CMAKE_CXX_FLAGS_REACH "-O0")
if(QVR_REACH)
  add_compile_options(-ffunction-sections)
endif()

# GNU gold (part of binutils) links the large test executables in less than half the time of
# the default linker.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=gold)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # False positives of GCC 12 on std::variant and std::string code with -O2.
  add_compile_options(-Wno-maybe-uninitialized)
endif()

# The ci preset turns warnings into errors, so that a new one fails CI rather than piling up.
if(QVR_WERROR)
  add_compile_options(-Werror)
endif()

if(QVR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  # The sanitizers' per-check and per-global records are pointers: in a position-independent
  # executable each one needs a load-time relocation, a third of every test executable and the
  # difference between a sanitizer tree that fits the build machine's disk and one that does not.
  set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
  add_compile_options(-fno-pie)
  add_link_options(-no-pie)
  # The libraries are thin archives, lists of the objects beside them, rather than a second copy
  # of every object: gigabytes less of this tree at rest.
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

if(QVR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QVR_FUZZ needs clang (use the fuzz preset)")
  endif()
  # Every library is instrumented for coverage; only the fuzz executables link libFuzzer's main.
  # clang 14 cannot emit the function-type check of UBSan for coroutines ("Cannot represent a
  # difference across sections"), so that one check is off in fuzz builds.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()

# Every compile and link records its CPU time beside its output for scripts/build-times; a
# launcher given from outside (a compiler cache) still runs, behind the recorder.
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/record-cpu-time"
      ${CMAKE_${lang}_COMPILER_LAUNCHER})
  set(CMAKE_${lang}_LINKER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/record-cpu-time"
      ${CMAKE_${lang}_LINKER_LAUNCHER})
endforeach()
