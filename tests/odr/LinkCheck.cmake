# SPDX-License-Identifier: MIT
# Compiles FirstUnit.cpp and SecondUnit.cpp with the one-definition check's flags
# and links them. EXPECT=clash builds the second unit with the other layout of
# their type and expects the link to fail with GCC's one-definition error;
# EXPECT=clean expects the program to link and run.
# cmake -DCXX=... -DFLAGS="..." -DSOURCE=dir -DWORK=dir -DEXPECT=clash|clean -P LinkCheck.cmake
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
set(second_flags ${flags})
if(EXPECT STREQUAL "clash")
    list(APPEND second_flags -DODR_FIXTURE_CLASH)
elseif(NOT EXPECT STREQUAL "clean")
    message(FATAL_ERROR "EXPECT must be clash or clean, not '${EXPECT}'")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(status ${status} PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    message(STATUS "${what}: exit ${status}")
endfunction()

run("compile the first unit" ${CXX} -std=c++20 ${flags} -c ${SOURCE}/FirstUnit.cpp
    -o ${WORK}/first.o)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the first unit did not compile:\n${out}")
endif()
run("compile the second unit" ${CXX} -std=c++20 ${second_flags} -c ${SOURCE}/SecondUnit.cpp
    -o ${WORK}/second.o)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the second unit did not compile:\n${out}")
endif()
run("link" ${CXX} ${flags} ${WORK}/first.o ${WORK}/second.o -o ${WORK}/program)

if(EXPECT STREQUAL "clash")
    if(status EQUAL 0)
        message(FATAL_ERROR "two definitions of one type linked without an error:\n${out}")
    endif()
    if(NOT out MATCHES "type [^ ]*struct Replay[^ ]* violates the C\\+\\+ One Definition Rule \\[-Werror=odr\\]")
        message(FATAL_ERROR "the link failed, but not for the two definitions:\n${out}")
    endif()
else()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "one definition of the type did not link:\n${out}")
    endif()
    run("run the program" ${WORK}/program)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the program linked from one definition exited ${status}:\n${out}")
    endif()
endif()
