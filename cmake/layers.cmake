# Modules and the layers between them.
#
# A module is a set of sources under src/ compiled into its own static library
# (an interface library when it has only headers). Each module has its own
# include folder, build/include/<module>/, holding a link to each of its headers
# under the path the code spells ("platform/engine/scene.h"). A module's files
# see the include folders of the module itself and of the modules it links, and
# nothing else: including a header of a module that is not declared is a
# compile error.
#
# PUBLIC dependencies are those the module's own headers include (whoever uses
# the module needs them too); PRIVATE ones only its sources use. DEPS is a
# synonym for PRIVATE.
#
#   torvik_module(name "dir;dir" [PUBLIC deps...] [PRIVATE deps...]
#                 [SOURCES files...] [HEADERS files...])
#
# The folders are read recursively; SOURCES and HEADERS add single files (paths
# relative to src/), for a folder that builds more than one module.
#
# At the end of the configuration torvik_check_layers() refuses a cycle between
# modules and a host module (platform_*) that depends on a game module, and
# writes build/modules.txt, the table scripts/module-graph reads.

set(torvik_src_root ${CMAKE_CURRENT_SOURCE_DIR}/src)
set(torvik_include_root ${CMAKE_CURRENT_BINARY_DIR}/include)

function(torvik_module name dirs)
  cmake_parse_arguments(M "" "" "PUBLIC;PRIVATE;DEPS;SOURCES;HEADERS" ${ARGN})
  set(srcs)
  set(hdrs)
  foreach(dir ${dirs})
    file(GLOB_RECURSE dsrcs CONFIGURE_DEPENDS ${torvik_src_root}/${dir}/*.cpp)
    file(GLOB_RECURSE dhdrs CONFIGURE_DEPENDS ${torvik_src_root}/${dir}/*.h)
    list(APPEND srcs ${dsrcs})
    list(APPEND hdrs ${dhdrs})
  endforeach()
  foreach(f ${M_SOURCES})
    list(APPEND srcs ${torvik_src_root}/${f})
  endforeach()
  foreach(f ${M_HEADERS})
    list(APPEND hdrs ${torvik_src_root}/${f})
  endforeach()

  # The module's include folder, made anew at each configuration so a removed
  # header disappears from it too.
  set(root ${torvik_include_root}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  set(rel_hdrs)
  foreach(h ${hdrs})
    file(RELATIVE_PATH rel ${torvik_src_root} ${h})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${h} ${root}/${rel} SYMBOLIC)
    list(APPEND rel_hdrs ${rel})
  endforeach()

  list(APPEND M_PRIVATE ${M_DEPS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
    target_link_libraries(${name} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${root}>)
    # A library of headers only has no private side: what it uses, its users need.
    target_link_libraries(${name} INTERFACE ${M_PUBLIC} ${M_PRIVATE})
  endif()

  set(rel_srcs)
  foreach(s ${srcs})
    file(RELATIVE_PATH rel ${torvik_src_root} ${s})
    list(APPEND rel_srcs ${rel})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TORVIK_MODULES ${name})
  set_property(GLOBAL PROPERTY TORVIK_MODULE_${name}_FILES ${rel_hdrs} ${rel_srcs})
  set_property(GLOBAL PROPERTY TORVIK_MODULE_${name}_DEPS ${M_PUBLIC} ${M_PRIVATE})
endfunction()

# The declared dependencies of a module that are modules themselves.
function(torvik_module_deps name out)
  get_property(modules GLOBAL PROPERTY TORVIK_MODULES)
  get_property(deps GLOBAL PROPERTY TORVIK_MODULE_${name}_DEPS)
  set(result)
  foreach(d ${deps})
    if(d IN_LIST modules)
      list(APPEND result ${d})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Depth-first walk from one module; a module met again on the current path is a cycle.
function(torvik_visit_module name path)
  get_property(done GLOBAL PROPERTY TORVIK_VISITED)
  if(name IN_LIST done)
    return()
  endif()
  if(name IN_LIST path)
    list(APPEND path ${name})
    list(JOIN path " -> " text)
    message(FATAL_ERROR "Module cycle: ${text}. A module may not depend on itself through others; "
                        "move what both sides need into the lower one, or turn the upward call into an "
                        "interface the lower module declares.")
  endif()
  list(APPEND path ${name})
  torvik_module_deps(${name} deps)
  foreach(d ${deps})
    torvik_visit_module(${d} "${path}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TORVIK_VISITED ${name})
endfunction()

function(torvik_check_layers)
  get_property(modules GLOBAL PROPERTY TORVIK_MODULES)
  set_property(GLOBAL PROPERTY TORVIK_VISITED "")
  set(table "# module <TAB> declared module dependencies <TAB> files (relative to src/); written by CMake\n")
  foreach(m ${modules})
    torvik_visit_module(${m} "")
    torvik_module_deps(${m} deps)
    # The host runs the game; it never reaches up into it.
    if(m MATCHES "^platform_")
      foreach(d ${deps})
        if(NOT d MATCHES "^platform_")
          message(FATAL_ERROR "Host module ${m} depends on ${d}: the host (platform_*) may depend only on "
                              "other host modules.")
        endif()
      endforeach()
    endif()
    get_property(files GLOBAL PROPERTY TORVIK_MODULE_${m}_FILES)
    list(JOIN deps " " deps_text)
    list(JOIN files " " files_text)
    string(APPEND table "${m}\t${deps_text}\t${files_text}\n")
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/modules.txt.new "${table}")
  file(COPY_FILE ${CMAKE_CURRENT_BINARY_DIR}/modules.txt.new ${CMAKE_CURRENT_BINARY_DIR}/modules.txt ONLY_IF_DIFFERENT)
endfunction()
