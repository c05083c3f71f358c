# Installs the build into a fresh prefix below WORK_DIR, checks the installed
# tree, then configures, builds and runs the examples below EXAMPLES_DIR against
# that prefix alone (LINK_FLAGS: extra link options of the examples, may be
# empty). Run with cmake -P by the install_tree test.
foreach(var BUILD_DIR EXAMPLES_DIR WORK_DIR GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The library answers to its SONAME, and every file a user or a developer
# relies on is where the freedesktop and CMake conventions look for it.
file(GLOB_RECURSE libraries ${prefix}/libZorvantControls.so.1.0.0)
list(LENGTH libraries found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "expected one libZorvantControls.so.1.0.0 below ${prefix}, found: ${libraries}")
endif()
run(objdump -p ${libraries})
if(NOT output MATCHES "SONAME +libZorvantControls\\.so\\.1\n")
  message(FATAL_ERROR "libZorvantControls has no SONAME libZorvantControls.so.1:\n${output}")
endif()
get_filename_component(libdir ${libraries} DIRECTORY)
foreach(file IN ITEMS
    bin/Mabrix bin/ZorvantGallery
    share/applications/org.zorvant.Mabrix.desktop
    share/icons/hicolor/scalable/apps/org.zorvant.Mabrix.svg
    share/metainfo/org.zorvant.Mabrix.metainfo.xml
    include/ZorvantControls/typed_text/ZorText.h
    include/ZorvantControls/host/UserControl.h
    include/ZorvantControls/zorvantcontrols_export.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} is missing from the installed tree")
  endif()
endforeach()
foreach(file IN ITEMS libZorvantControls.so pkgconfig/ZorvantControls.pc
    cmake/ZorvantControls/ZorvantControlsConfig.cmake)
  if(NOT EXISTS ${libdir}/${file})
    message(FATAL_ERROR "${file} is missing from ${libdir}")
  endif()
endforeach()
file(GLOB_RECURSE designer_plugins ${prefix}/libZorvantControlsDesigner.so)
if(NOT designer_plugins)
  message(FATAL_ERROR "the Qt Designer plugin is missing from the installed tree")
endif()

# The menu entry and the AppStream data pass their format's own checks.
run(desktop-file-validate ${prefix}/share/applications/org.zorvant.Mabrix.desktop)
run(appstreamcli validate --no-net ${prefix}/share/metainfo/org.zorvant.Mabrix.metainfo.xml)

# The installed programs run from there: the gallery finds the installed
# control library relative to itself.
run(${prefix}/bin/Mabrix --version)
if(NOT output STREQUAL "Mabrix 1.0.0\n")
  message(FATAL_ERROR "Mabrix --version said: ${output}")
endif()
run(${prefix}/bin/ZorvantGallery --screenshot ${WORK_DIR}/gallery.png)

# The examples see the installed prefix and nothing of the build.
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
function(build_example name)
  run(${CMAKE_COMMAND} -S ${EXAMPLES_DIR}/${name} -B ${WORK_DIR}/${name}-build -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${name}-build)
endfunction()

build_example(control_host)
foreach(host IN ITEMS control_host control_host_pkgconfig)
  file(MAKE_DIRECTORY ${WORK_DIR}/${host})
  run(${WORK_DIR}/control_host-build/${host} ${WORK_DIR}/${host})
  message(STATUS "${output}")
endforeach()

# The form made in Designer, compiled by uic against the installed headers.
build_example(designer_form)
file(MAKE_DIRECTORY ${WORK_DIR}/designer_form)
run(${WORK_DIR}/designer_form-build/designer_form ${WORK_DIR}/designer_form)
message(STATUS "${output}")
