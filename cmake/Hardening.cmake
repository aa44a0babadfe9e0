# SPDX-License-Identifier: MIT
# Debian's hardening flags for every program and module we build, plus immediate
# binding, which Debian 12 leaves out by default. _FORTIFY_SOURCE needs the
# optimiser, so it applies to the optimised builds only.
include(CheckPIESupported)
check_pie_supported()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro,-z,now)
