# SPDX-License-Identifier: MIT
# The one-definition check: two classes of one name with different definitions in
# one program leave only one of their inline members after the link, and the other
# class's code runs on the wrong layout. GCC compares the classes of all of a
# program's units only when it links their intermediate code, and reports a clash
# with -Wodr; -Werror=odr on the link line makes that report stop the link.
# The odr preset compiles and links with these flags; tests/odr checks with the
# same flags that a clash is refused.
set(PELLORIA_ODR_FLAGS -flto=auto -Werror=odr)
option(PELLORIA_ODR_CHECK "Compile and link with GCC's link-time one-definition check" OFF)
if(PELLORIA_ODR_CHECK)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        message(FATAL_ERROR "PELLORIA_ODR_CHECK needs GCC, which alone checks the "
                            "definitions at link time")
    endif()
    add_compile_options(${PELLORIA_ODR_FLAGS})
    add_link_options(${PELLORIA_ODR_FLAGS})
endif()
