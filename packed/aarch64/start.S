// The packed demo's entry point, in place of the C library's start-up files.
//
// The dynamic loader has bound one import, dlsym. The trimmer emptied every other GOT
// slot and wrote the names of their symbols right after the GOT, in the same order; the
// GOT's first word is the linker's own (the address of the dynamic section), not an
// import. So: name the process (run from memory, it would be called after a file
// descriptor), look every import up by name, give the window the demo's class, run the
// static constructors, call main and exit with its status. A name that cannot be found
// is reported as the loader would, with status 127.
#include "linux_abi.h"

    .section .text.start, "ax", %progbits
    .globl _start
_start:
    mov x8, #__NR_prctl              // prctl(PR_SET_NAME, "ombrivel4k")
    mov x0, #PR_SET_NAME
    adr x1, process_name
    svc #0

    adr x19, __got_start + 8        // the first import's slot
    adr x20, __got_end              // the first name
resolve:
    ldr x0, [x19]                   // dlsym's own slot is the one already filled
    cbnz x0, resolved
    mov x1, x20                     // x0 = 0, RTLD_DEFAULT: every library, in load order
    ldr x16, :got:dlsym
    blr x16
    cbz x0, missing
    str x0, [x19]
next_name:
    ldrb w0, [x20], #1
    cbnz w0, next_name
resolved:
    add x19, x19, #8
    adr x21, __got_end
    cmp x19, x21
    b.lo resolve

    // setenv("SDL_VIDEO_X11_WMCLASS", "ombrivel4k", 0): SDL names the window's class
    // after the program's file, which is a memory file here; a class the user chose
    // stays. Desktops group and label windows by it.
    adr x0, window_class_variable
    adr x1, process_name
    mov w2, #0
    ldr x16, :got:setenv
    blr x16

    adr x19, __init_array_start
    adr x20, __init_array_end
construct:
    cmp x19, x20
    b.hs run
    ldr x16, [x19], #8
    blr x16
    b construct

run:
    bl main
    ldr x16, :got:exit
    blr x16

missing:                            // "ombrivel4k: cannot find NAME", status 127
    adr x1, cannot_find
    mov x2, #newline - cannot_find
    bl say
    mov x1, x20
    mov x2, #-1
measure:
    add x2, x2, #1
    ldrb w0, [x20, x2]
    cbnz w0, measure
    bl say
    adr x1, newline
    mov x2, #1
    bl say
    mov x8, #__NR_exit_group         // exit_group(127)
    mov x0, #127
    svc #0

say:                                // write(2, x1, x2)
    mov x8, #__NR_write
    mov x0, #STDERR
    svc #0
    ret

    .section .rodata.start, "a", %progbits
#include "start_words.inc"

    .section .note.GNU-stack, "", %progbits
