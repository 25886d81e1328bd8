// The packed demo's entry point, in place of the C library's start-up files.
//
// The dynamic loader has bound one import, dlsym. The trimmer emptied every other GOT
// slot and wrote the names of their symbols right after the GOT, in the same order. So:
// name the process (run from memory, it would be called after a file descriptor), look
// every import up by name, give the window the demo's class, run the static
// constructors, call main and exit with its status. A name that cannot be found is reported as the loader would, with status 127.
#include "linux_abi.h"

    .section .text.start, "ax", @progbits
    .globl _start
_start:
    mov $__NR_prctl, %eax                  // prctl(PR_SET_NAME, "ombrivel4k")
    mov $PR_SET_NAME, %edi
    lea process_name(%rip), %rsi
    syscall

    lea __got_start(%rip), %rbx
    lea __got_end(%rip), %r12       // the first name
resolve:
    cmpq $0, (%rbx)                 // dlsym's own slot is the one already filled
    jne resolved
    xor %edi, %edi                  // RTLD_DEFAULT: every library, in load order
    mov %r12, %rsi
    call *dlsym@GOTPCREL(%rip)
    test %rax, %rax
    jz missing
    mov %rax, (%rbx)
next_name:
    inc %r12
    cmpb $0, -1(%r12)
    jne next_name
resolved:
    add $8, %rbx
    lea __got_end(%rip), %rax
    cmp %rax, %rbx
    jb resolve

    // setenv("SDL_VIDEO_X11_WMCLASS", "ombrivel4k", 0): SDL names the window's class
    // after the program's file, which is a memory file here; a class the user chose
    // stays. Desktops group and label windows by it.
    lea window_class_variable(%rip), %rdi
    lea process_name(%rip), %rsi
    xor %edx, %edx
    call *setenv@GOTPCREL(%rip)

    lea __init_array_start(%rip), %rbx
construct:
    lea __init_array_end(%rip), %rax
    cmp %rax, %rbx
    jae run
    call *(%rbx)
    add $8, %rbx
    jmp construct

run:
    call main
    mov %eax, %edi
    call *exit@GOTPCREL(%rip)

missing:                            // "ombrivel4k: cannot find NAME", status 127
    lea cannot_find(%rip), %rsi
    mov $newline - cannot_find, %edx
    call say
    mov %r12, %rsi
    or $-1, %rdx
measure:
    inc %rdx
    cmpb $0, (%rsi, %rdx)
    jnz measure
    call say
    lea newline(%rip), %rsi
    mov $1, %edx
    call say
    mov $__NR_exit_group, %eax                  // exit_group(127)
    mov $127, %edi
    syscall

say:                                // write(2, rsi, rdx)
    mov $__NR_write, %eax
    mov $STDERR, %edi
    syscall
    ret

    .section .rodata.start, "a", @progbits
#include "start_words.inc"

    .section .note.GNU-stack, "", @progbits
