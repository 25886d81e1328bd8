// The unpacker: the start of the packed file. It decodes the demo that the packer
// appended to it into memory, puts it in an anonymous memory file and executes that in
// its own place, with the same arguments and environment. Nothing is written to disk, so
// nothing is left behind however the demo ends, and it runs where /tmp is mounted noexec.
// If it cannot, it says so on stderr and exits with status 1.
//
// No C library: system calls only. The decoder is decode.S.

    .set sys_write, 1
    .set sys_madvise, 28
    .set madv_hugepage, 14
    .set sys_exit, 60
    .set sys_memfd_create, 319
    .set sys_execveat, 322
    .set mfd_cloexec, 1
    .set at_empty_path, 0x1000
#include "layout.h"

    // The room the linker script leaves after the code.
    .globl payload_room, image_room, table_bytes
    .set payload_room, MODEL_MAX_IMAGE + 1
    .set image_room, MODEL_HISTORY + MODEL_MAX_IMAGE + 1
    .set table_bytes, 2 << MODEL_TABLE_BITS
    .set history, MODEL_HISTORY

    .section .text.start, "ax", @progbits
message:
    .ascii "ombrivel4k: cannot unpack\n"
message_end:

    .globl _start
_start:
    mov $table, %r14d               // madvise(table, size, MADV_HUGEPAGE): the decoder
    mov %r14, %rdi                  // reads and writes all over the table, and faulting it
    mov $table_bytes, %esi          // in page by page costs more than the decoding
    push $madv_hugepage
    pop %rdx
    mov $sys_madvise, %eax
    syscall
    mov $image + history, %edi
    mov $payload, %esi
    call decode
    movzwl (%r15), %edx             // the image's size, from the header decode leaves in r15

    mov $sys_memfd_create, %eax     // memfd_create("", MFD_CLOEXEC): the name is the
    push $mfd_cloexec               // zero byte after the image
    pop %rsi
    syscall

    mov %eax, %edi                  // write(file, image, size); a failed memfd_create
    mov $image + history, %esi      // fails it too
    push $sys_write
    pop %rax
    syscall
    cmp %rax, %rdx
    jne cannot_unpack

    mov $image, %esi                // execveat(file, "", arguments, environment,
    lea 8(%rsp), %rdx               //          AT_EMPTY_PATH), from the kernel's initial
    mov (%rsp), %eax                // stack: argc, the arguments, a null, the environment
    lea 16(%rsp, %rax, 8), %r10
    mov $at_empty_path, %r8d
    mov $sys_execveat, %eax
    syscall

cannot_unpack:
    push $2
    pop %rdi
    mov $message, %esi
    push $message_end - message
    pop %rdx
    push $sys_write
    pop %rax
    syscall
    push $sys_exit
    pop %rax
    push $1
    pop %rdi
    syscall

    .section .note.GNU-stack, "", @progbits
