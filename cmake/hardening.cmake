# Builds with the flags a Debian package gets from `dpkg-buildflags` with every hardening
# feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all): stack protector, _FORTIFY_SOURCE,
# format checks, read-only relocations and immediate binding, and the build path mapped out
# of the binary. Stack-clash and control-flow protection are added where dpkg does not give
# them itself (Debian 12's dpkg does not, Debian 13's does), and _FORTIFY_SOURCE=3 (checks on
# buffers whose size is only known at run time) takes the place of dpkg's 2, as debian/rules
# does: each flag once on a compile line. Without dpkg-buildflags the same features are asked
# of the compiler directly. The flags go where a package build puts the environment's
# CXXFLAGS and LDFLAGS, ahead of the build type's own, so both builds compile alike.
include(CheckCXXCompilerFlag)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}  # the folder that -ffile-prefix-map turns into "."
      OUTPUT_VARIABLE hardening_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(REGEX REPLACE "-D_FORTIFY_SOURCE=[0-9]" "-D_FORTIFY_SOURCE=3" hardening_CPPFLAGS "${hardening_CPPFLAGS}")
else()
  set(hardening_CPPFLAGS "-D_FORTIFY_SOURCE=3")
  set(hardening_CXXFLAGS "-O2 -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -fstack-protector-strong -Wformat -Werror=format-security")
  set(hardening_LDFLAGS "-Wl,-z,relro -Wl,-z,now")
endif()

foreach(flag -fstack-clash-protection -fcf-protection)
  string(FIND " ${hardening_CXXFLAGS} " " ${flag} " given)
  if(given EQUAL -1)
    string(MAKE_C_IDENTIFIER "QUENLITH_CXX_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
      string(APPEND hardening_CXXFLAGS " ${flag}")
    endif()
  endif()
endforeach()

string(JOIN " " CMAKE_CXX_FLAGS ${CMAKE_CXX_FLAGS} ${hardening_CXXFLAGS} ${hardening_CPPFLAGS})
string(JOIN " " CMAKE_EXE_LINKER_FLAGS ${CMAKE_EXE_LINKER_FLAGS} ${hardening_LDFLAGS})

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
