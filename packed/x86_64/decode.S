// The unpacker's decoder: model.h's Decoder and run(), by hand, for size, then the
// inverse of the steps transform.h takes over the code (those layout.h offers x86-64).
// A unit test holds it to model.h and transform.h bit for bit.
//
//   decode: rdi = the image to fill, with model::kHistory zero bytes before it
//           rsi = the payload: the header, then the coded bytes
//           r14 = the table of 2^kTableBits zeroed counts
//           r8d = r9d = 0: the coder's interval starts empty (model.h's Decoder), as
//           the kernel starts a process's registers
//   returns rdi = the end of the image, rbx = its start and r15 = the header's
//   models; every other register but rsp and r14 is clobbered. The header's code range
//   lies within the image.
//
// Registers while decoding:
//   r8d low, r9d high, r10d x: the coder;  rsi the next coded byte
//   rdi the byte being decoded;  bl its bits so far, behind a leading 1
//   r11 the byte's records;  r12d, r13d the sums of zeros and ones;  ebp a count, then
//   the bit not decoded
//   r14 the table;  r15 the header's models
// The bytes still to decode are kept on the stack, under the byte's records. For each
// bit, each model pushes the address of its counts for the update; a zero marks the
// first.

#include "layout.h"

    .set multiplier, MODEL_MULTIPLIER
    .set slot_shift, 32 - MODEL_TABLE_BITS
    // A shift byte's sign is the last model's mark, and its shift counts only in the
    // low five bits of cl.
    .if SHIFT_LAST_BIT != 7 || SHIFT_BITS > 0x1F
    .error "the last model's mark must be a shift byte's sign"
    .endif
    .if MODEL_SHIFT != 0 || MODEL_MASK != 1
    .error "a model's two bytes are read as its shift, then its mask"
    .endif
    .if HEADER_SIZE != 0 || HEADER_CODE_START != 2 || HEADER_CODE_BOUND != 4 || HEADER_MODELS != 6
    .error "the header is read in its order"
    .endif
    .if OFFERED_X86_64 & ~OFFER_ABSOLUTE_CALLS
    .error "x86-64 is offered a step that this decoder does not undo"
    .endif
    .if OFFERED_X86_64 & OFFER_CODE_LENGTH
    .error "this decoder reads the code's end"
    .endif

    .text
    .globl decode
decode:
    push %rdi                       // the image, for the steps undone at the end
    xor %eax, %eax
    lodsw                           // the image's size: the bytes left, on the stack
    xchg %eax, %edx
    lodsl                           // the code's range, for the steps at the end
    push %rax
    push %rdx
    mov %rsi, %r15                  // the models
models:                             // the models, up to the one whose shift has bit 7 set
    lodsw
    test %al, %al
    jns models

byte:                               // each model's hash of the history is the same for
    mov %rsp, %r11                  // the byte's eight bits: it is pushed, with the
    mov %r15, %rdx                  // model's shift, as a record of two quadwords below
record:                             // r11, the first model's highest
    movzbl MODEL_MASK(%rdx), %ecx   // the mask; cl runs out of it as its bytes are taken
    mov %ecx, %eax
    shl $8, %eax                    // hash = mask << 8
    mov %rdi, %rbx
history:
    dec %rbx
    shr %cl
    jnc 1f
    xor (%rbx), %al                 // hash = (hash ^ byte) * multiplier
    imul $multiplier, %eax, %eax
1:  test %cl, %cl
    jnz history
    movzbl MODEL_SHIFT(%rdx), %ecx  // the shift, and bit 7 for the last model
    push %rcx
    push %rax
    add $2, %rdx
    test %cl, %cl
    jns record
    mov $1, %bl

bit:
settle:                             // shift out the top bytes low and high agree on,
    mov %r8d, %eax                  // before every bit: the first bit's, from the empty
    xor %r9d, %eax                  // interval, shifts in the first four
    shr $24, %eax
    jnz settled
    shl $8, %r8d
    shl $8, %r9d
    mov $0xFF, %r9b
    shl $8, %r10d
    lodsb
    mov %al, %r10b
    jmp settle
settled:
    push $0
    xor %r12d, %r12d
    xor %r13d, %r13d
    lea -16(%r11), %rdx             // the first model's record
model:
    mov (%rdx), %eax                // slot = ((hash ^ partial) * multiplier) >> slot_shift
    xor %bl, %al
    imul $multiplier, %eax, %eax
    shr $slot_shift, %eax
    lea (%r14, %rax, 2), %rax
    push %rax
    movzbl (%rax), %ebp             // n0
    movzbl 1(%rax), %eax            // n1
    mov 8(%rdx), %ecx               // the shift, and bit 7 for the last model; a shift
    cmp $1, %ebp                    // count only uses its low five bits
    adc $0, %cl                     // one more for each count that is zero
    cmp $1, %eax
    adc $0, %cl
    shl $5, %ebp                    // zeros += (32 n0 + 1) << shift
    inc %ebp
    shl %cl, %ebp
    add %ebp, %r12d
    shl $5, %eax                    // ones += (32 n1 + 1) << shift
    inc %eax
    shl %cl, %eax
    add %eax, %r13d
    sub $16, %rdx
    test %cl, %cl
    jns model

    lea (%r12, %r13), %rcx          // p = (ones << 16) / (zeros + ones)
    mov %r13, %rax
    shl $16, %rax
    xor %edx, %edx
    div %rcx
    mov %r9d, %ecx                  // middle = low + ((high - low) * p >> 16)
    sub %r8d, %ecx
    imul %rcx, %rax
    shr $16, %rax
    add %r8d, %eax
    xor %edx, %edx                  // the bit: x <= middle
    cmp %eax, %r10d
    ja zero
    inc %edx
    mov %eax, %r9d                  // a one: high = middle
    jmp update
zero:
    lea 1(%rax), %r8d               // a zero: low = middle + 1

update:                             // each model counts the bit
    mov %edx, %ebp                  // the other bit
    xor $1, %ebp
count:
    pop %rax
    test %rax, %rax
    jz next
    addb $1, (%rax, %rdx)           // one more of the bit, up to 255
    sbbb $0, (%rax, %rdx)
    addb $3, (%rax, %rbp)           // the other count a quarter, rounding up: plus 3,
    rcrb $1, (%rax, %rbp)           // with its carry as the ninth bit, over 4
    shrb $1, (%rax, %rbp)
    jmp count
next:
    shr %edx                        // partial = partial * 2 + bit; the leading 1 leaves
    adc %bl, %bl                    // bl after the eighth bit
    jnc bit
    mov %bl, %al
    stosb
    mov %r11, %rsp                  // the byte's records go
    decl (%rsp)
    jnz byte
    pop %rax
    pop %rdx                        // the code's range
    pop %rbx                        // the image

#if OFFERED_X86_64 & OFFER_ABSOLUTE_CALLS
    // transform.h's absolute_calls undone: after each byte of the code that is E8 or a
    // RIP-relative ModRM byte, the four bytes less the offset of their end.
    movzwl %dx, %ecx                // its start, and its end
    shr $16, %edx
calls:
    cmp %edx, %ecx
    jae calls_done
    mov (%rbx, %rcx), %al
    inc %ecx
    cmp $0xE8, %al
    je call
    and $0xC7, %al
    cmp $5, %al
    jne calls
call:
    lea 4(%rcx), %eax
    sub %eax, (%rbx, %rcx)
    add $4, %ecx
    jmp calls
calls_done:
#endif
    ret

    .section .note.GNU-stack, "", @progbits
