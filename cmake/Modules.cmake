# One static library per module; sources are picked up by glob so a new file needs no edit here.
#
# Each module has an include root of its own in the build tree that holds only the module's own
# folders (as links to the sources, under their usual paths: "core/battle/…", "engine/ui/…").
# A module sees its own headers and those of the modules it depends on, nothing else: an include
# that runs against the layers does not compile. tests/LayeringTest checks the same rules on the
# text of every include, headers nobody compiles included.
#
#   rr_module(name DIRS dir… DEPS module-or-library…)
#
# DIRS are source folders relative to the repository root. DEPS are public: a module's headers
# include its dependencies' headers, so whoever uses the module needs their include roots too.
function(rr_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
    # "src/core/battle" is included as "core/battle/…"; "engine/ui" and "app" as themselves.
    string(REGEX REPLACE "^src/" "" include_path "${dir}")
    get_filename_component(parent "${root}/${include_path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${dir}" "${root}/${include_path}" SYMBOLIC)
  endforeach()
  # The layering check (tests/build/LayeringTest) reads every module's folders and dependencies.
  set(module_deps "")
  foreach(dep IN LISTS M_DEPS)
    if(dep MATCHES "^rr_")
      list(APPEND module_deps ${dep})
    endif()
  endforeach()
  string(REPLACE ";" "," dirs_text "${M_DIRS}")
  string(REPLACE ";" "," deps_text "${module_deps}")
  set_property(GLOBAL APPEND PROPERTY RR_LAYERS "${name}|${dirs_text}|${deps_text}")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
# EXCLUDE names sub-folders (relative to the source root) that belong to another test program.
function(rr_tests name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS T_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    RR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    RR_ASSET_DIR="${RR_ASSET_DIR}"
    RR_GENERATED_ASSET_DIR="${RR_GENERATED_ASSET_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

# Writes the modules' folders and dependencies, one module a line ("name|dir,dir|dep,dep"), for
# the layering check.
function(rr_write_layers file)
  get_property(layers GLOBAL PROPERTY RR_LAYERS)
  file(WRITE "${file}" "")
  foreach(entry IN LISTS layers)
    file(APPEND "${file}" "${entry}\n")
  endforeach()
endfunction()

# Fails the configuration when `target` links `forbidden` (directly or through its libraries).
function(rr_forbid_link target)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(libraries ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS libraries interface)
      if(library AND NOT library MATCHES "NOTFOUND")
        list(APPEND queue ${library})
      endif()
    endforeach()
  endwhile()
  foreach(forbidden IN LISTS ARGN)
    if(forbidden IN_LIST seen)
      message(FATAL_ERROR "${target} must not link ${forbidden}")
    endif()
  endforeach()
endfunction()
