// The unpacker: the start of the packed file. It decodes the demo that the packer
// appended to it into memory, puts it in an anonymous memory file and executes that in
// its own place, with the same arguments and environment. Nothing is written to disk, so
// nothing is left behind however the demo ends, and it runs where /tmp is mounted noexec.
// If it cannot, it says so in one line on stderr, with the reason where it knows it, and
// exits with status 1.
//
// No C library: system calls only. The decoder is decode.S.

#include "linux_abi.h"
    .set mfd_exec_bit, 4            // MFD_EXEC as a bit number, for btr
    .if (1 << mfd_exec_bit) != MFD_EXEC
    .error "mfd_exec_bit is not MFD_EXEC's"
    .endif
    .if EPERM != 1                  // its error is found by one increment
    .error "EPERM is not 1"
    .endif
#include "layout.h"

    // The room the linker script leaves after the code.
    .globl payload_room, image_room, table_bytes
    .globl image_negated            // and for one subtraction, the image's address negated
    .set payload_room, MODEL_MAX_IMAGE + 1
    .set image_room, MODEL_HISTORY + MODEL_MAX_IMAGE + 1
    .set table_bytes, 2 << MODEL_TABLE_BITS
    .set history, MODEL_HISTORY
    .globl below_table              // the zero room below the table: the signal record
    .set sigaction_bytes, 32        // the kernel's sigaction: handler, flags, restorer, mask
    .set below_table, sigaction_bytes
    .set restorer_byte, 3           // SA_RESTORER within one byte of the flags
    .if SA_RESTORER & ~(0xFF << (8 * restorer_byte))
    .error "SA_RESTORER is not in the flags' fourth byte"
    .endif

    .section .text.start, "ax", @progbits
    .globl _start
_start:
    mov $table, %r14d               // madvise(table, size, MADV_HUGEPAGE): the decoder
    mov %r14, %rdi                  // reads and writes all over the table, and faulting it
    mov $table_bytes, %esi          // in page by page costs more than the decoding
    push $MADV_HUGEPAGE
    pop %rdx
    push $__NR_madvise
    pop %rax
    syscall
    mov $image + history, %edi
    mov $payload, %esi
    push $image + history + (words_code - words) // decode returns to the words' code,
    .globl falls_into_decode        // decoded first; decode.S follows (unpack.ld)
falls_into_decode:

    // The words, which the packer takes from this section and codes before the image:
    // the lines, then from `words_code` on the code that runs after decoding. Decoded,
    // they start where the decoder started, and rbx keeps that start. Nothing here is
    // loaded, so the code reaches the unpacker's loaded bytes by their absolute
    // addresses, and its own by theirs once decoded.
    .section .words, "", @progbits
words:
#include "unpack_words.inc"

    // Entered with the words and the image decoded, rdi at the image's end.
words_code:
    push %rdi                       // the zero byte after the image, for the exec

    // rt_sigaction(SIGXFSZ, handler): the memory file counts against the file-size
    // limit, and past it the kernel's signal would end the process without a word. The
    // handler says why instead. It never returns, so the restorer, which the kernel
    // insists on, is never used; execveat gives the demo the signal's default back.
    // The record is the zero room just below the table (unpack.ld): only the handler
    // and the flag are written; no restorer, no signals masked.
    lea -sigaction_bytes(%r14), %rsi
    movl $image + history + (file_size_limit - words), (%rsi)
    movb $SA_RESTORER >> (8 * restorer_byte), 8 + restorer_byte(%rsi)
    push $SIGXFSZ
    pop %rdi
    xor %edx, %edx                  // no old record
    push $SIGSET_BYTES              // the size of the mask
    pop %r10
    push $__NR_rt_sigaction
    pop %rax
    syscall

    mov (%rsp), %rdi                // the image's end
    lea image_negated - history - words_bytes(%rdi), %edx // the image's size

    // memfd_create("", MFD_CLOEXEC | MFD_EXEC): the name is the zero byte after the
    // image. MFD_EXEC asks for an executable file where vm.memfd_noexec makes them
    // non-executable by default; a kernel that does not know the flag refuses it, and
    // is asked again without it.
    push $MFD_CLOEXEC | 1 << mfd_exec_bit
    pop %rsi
make_file:
    mov $__NR_memfd_create, %eax
    syscall
    cmp $-EINVAL, %eax
    jne made_file
    btr $mfd_exec_bit, %esi
    jc make_file
made_file:
    test %eax, %eax
    js failed

    mov %eax, %edi                  // write(file, image, size) until all of it is written
    mov $image + history + words_bytes, %esi
write_more:
    push $__NR_write
    pop %rax
    syscall
    test %eax, %eax                 // the image and its size fit in 32 bits
    jle failed
    add %eax, %esi
    sub %eax, %edx
    jnz write_more

    pop %rsi                        // execveat(file, "", arguments, environment,
    lea 8(%rsp), %rdx               //          AT_EMPTY_PATH), from the kernel's initial
    mov (%rsp), %eax                // stack: argc, the arguments, a null, the environment;
                                    // the path is the zero byte after the image
    lea 16(%rsp, %rax, 8), %r10
    mov $AT_EMPTY_PATH, %r8d
    mov $__NR_execveat, %eax
    syscall

failed:                             // eax: the error of the call that failed
    lea plain_line - words(%rbx), %esi
    push $lines_end - plain_line
    pop %rdx
    inc %eax                        // refused (EPERM, -1 + 1, or EACCES): memory files
    jz exec_refused                 // may not be executed here
    cmp $1 - EFBIG, %eax            // past the file-size limit with SIGXFSZ blocked
    je file_size_limit
    cmp $1 - EACCES, %eax
    jne say
exec_refused:
    lea noexec_line - words(%rbx), %esi
    push $room_line - noexec_line
    pop %rdx
    jmp say
file_size_limit:                    // the SIGXFSZ handler, entered from a write with rbx,
                                    // and where the signal is blocked, the write's error
    lea room_line - words(%rbx), %esi
    push $plain_line - room_line
    pop %rdx
say:                                // write(2, rsi, rdx): the line; exit(1)
    push $STDERR
    pop %rdi
    push $__NR_write
    pop %rax
    syscall
    push $__NR_exit
    pop %rax
    dec %edi                        // exit(1): one less than stderr's descriptor
    syscall

words_end:
    .set words_bytes, words_end - words

    .section .note.GNU-stack, "", @progbits
