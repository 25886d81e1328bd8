# The distribution's hardening flags, as dpkg-buildflags gives them for this architecture
# with every hardening feature on (fortified functions, the strong stack protector, full
# RELRO with immediate binding, ...). The optimisation and debug levels stay the build
# type's own, so the demo runs at the speed it did. Without dpkg-buildflags (a machine
# with the build dependencies only) the demo is built as it is and the configure says so.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
# A cross build takes the flags of the architecture it builds for: this machine's may hold
# ones that its compiler does not take (-fcf-protection on x86-64, for 64-bit Arm).
set(deb_host_arch "")
if(CMAKE_CROSSCOMPILING AND DPKG_BUILDFLAGS AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
    OUTPUT_VARIABLE deb_host_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(deb_host_arch DEB_HOST_ARCH=${deb_host_arch})
endif()

# buildflags(VAR FLAG): dpkg-buildflags' FLAG (CXXFLAGS, CPPFLAGS, LDFLAGS) as a list in
# VAR, its -O and -g taken out. Paths in the objects are written relative to the source.
function(buildflags var flag)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${deb_host_arch}
            "DEB_${flag}_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${flag}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${flag} failed (${status})")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${var} ${flags} PARENT_SCOPE)
endfunction()

# harden(TARGET...): compiles each TARGET with the hardening flags, and links the
# executables among them with them.
function(harden)
  if(NOT DPKG_BUILDFLAGS)
    message(STATUS "Hardening: off, dpkg-buildflags was not found (dpkg-dev)")
    return()
  endif()
  buildflags(cxxflags CXXFLAGS)
  buildflags(cppflags CPPFLAGS)
  buildflags(ldflags LDFLAGS)
  string(JOIN " " shown ${cppflags} ${cxxflags} ${ldflags})
  message(STATUS "Hardening: ${shown}")
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE ${cppflags} ${cxxflags})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL EXECUTABLE)
      target_link_options(${target} PRIVATE ${ldflags})
    endif()
  endforeach()
endfunction()
