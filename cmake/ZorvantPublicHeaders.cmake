# The control library's public headers, found by rule rather than listed: every
# header of controls/ or platform/host/ that marks a class or function for export
# (ZORVANTCONTROLS_EXPORT, ZORVANT_HOST_EXPORT), and every project header those
# include, followed to the end. A new control's header is published as soon as
# it exports its class. Headers keep their folder below controls/ or platform/,
# which is how they include each other ("frame/ZorvantEnums.h", "host/UserControl.h").

set(zorvant_header_roots ${PROJECT_SOURCE_DIR}/controls ${PROJECT_SOURCE_DIR}/platform)

# The project header an #include "name" in the file `from` means, or "" for a
# header of Qt, the system or the build folder.
function(zorvant_resolve_include from name out)
  get_filename_component(own_folder ${from} DIRECTORY)
  foreach(root IN ITEMS ${own_folder} ${zorvant_header_roots})
    if(EXISTS ${root}/${name})
      get_filename_component(found ${root}/${name} ABSOLUTE)
      set(${out} ${found} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(zorvant_public_headers out)
  file(GLOB_RECURSE candidates CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/controls/*.h ${PROJECT_SOURCE_DIR}/platform/host/*.h)
  set(pending "")
  foreach(header IN LISTS candidates)
    file(STRINGS ${header} marks REGEX "(ZORVANTCONTROLS|ZORVANT_HOST)_EXPORT [A-Za-z]")
    if(marks)
      list(APPEND pending ${header})
    endif()
  endforeach()
  set(published "")
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST published)
      continue()
    endif()
    list(APPEND published ${header})
    file(STRINGS ${header} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" name "${line}")
      zorvant_resolve_include(${header} ${name} target)
      if(target)
        list(APPEND pending ${target})
      endif()
    endforeach()
  endwhile()
  list(SORT published)
  set(${out} ${published} PARENT_SCOPE)
endfunction()

# Installs the public headers below destination, each in its folder relative to
# its root, with the generated export header beside them.
function(zorvant_install_public_headers destination)
  zorvant_public_headers(headers)
  foreach(header IN LISTS headers)
    foreach(root IN LISTS zorvant_header_roots)
      file(RELATIVE_PATH relative ${root} ${header})
      if(NOT relative MATCHES "^\\.\\./")
        get_filename_component(folder ${relative} DIRECTORY)
        install(FILES ${header} DESTINATION ${destination}/${folder}
          COMPONENT development)
        break()
      endif()
    endforeach()
  endforeach()
  install(FILES ${PROJECT_BINARY_DIR}/controls/zorvantcontrols_export.h DESTINATION ${destination}
    COMPONENT development)
endfunction()

# The target's include folders are those of the source tree while building and
# the installed header folder once installed.
function(zorvant_publish_include_dirs target destination)
  get_target_property(build_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(dirs "")
  foreach(dir IN LISTS build_dirs)
    list(APPEND dirs "$<BUILD_INTERFACE:${dir}>")
  endforeach()
  list(APPEND dirs "$<INSTALL_INTERFACE:${destination}>")
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
endfunction()
