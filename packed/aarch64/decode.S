// The unpacker's decoder: model.h's Decoder and run(), by hand, for size, then the
// inverse of the steps transform.h takes over the code (those layout.h offers AArch64).
// A unit test holds it to model.h and transform.h bit for bit.
//
//   decode: x0 = the image to fill, word-aligned, with model::kHistory zero bytes
//           before it
//           x1 = the payload: the header, then the coded bytes
//           x2 = the table of 2^kTableBits zeroed counts, with AARCH64_RECORDS bytes
//           (layout.h) below it for the models' records
//           w5 = w6 = 0: the coder's interval starts empty (model.h's Decoder), as
//           the kernel starts a process's registers
//   returns x0 = the end of the image, its code's range made visible to instruction
//   fetches so that it can run; x1 to x17, x22 and x23 are clobbered, every other
//   register is kept. The header's code range lies within the image, on words.
//
// Registers while decoding:
//   w5 low, w6 high, w7 x: the coder;  x1 the next coded byte
//   x0 the byte being decoded, x4 the bytes left;  w9 its bits so far, behind a
//   leading 1;  x3 the models in the header;  w8 the multiplier;  w17 one
//   w11, w12 the sums of zeros and ones;  x22 the code's start, x23 its length
// Each model has a record of 16 bytes below the table, the first model's lowest: its shift
// (bit 7 set for the last model), its hash of the history (the same for the byte's
// eight bits) and the address of its counts for the bit, for the update.

#include "layout.h"

    .set slot_shift, 32 - MODEL_TABLE_BITS
    .set records, AARCH64_RECORDS   // room for every model's record, 16 bytes each
    // A model's shift and mask are read as one halfword, the shift in the low byte: its
    // flags are bits of it, the mask above them, and a shift counts only in the low
    // five bits of a register, below the flags.
    .if MODEL_SHIFT != 0 || MODEL_MASK != 1
    .error "a model's halfword is read with its shift in the low byte"
    .endif
    .if SHIFT_BITS > 0x1F || SHIFT_LAST_BIT > 7 || SHIFT_WORD_BIT > 7
    .error "a shift counts only in the low five bits of a register, below the flags"
    .endif
    .if HEADER_SIZE != 0 || HEADER_CODE_START != 2 || HEADER_CODE_BOUND != 4 || HEADER_MODELS != 6
    .error "the header is read in its order"
    .endif
    .if OFFERED_AARCH64 & ~(OFFER_WORD_POSITION | OFFER_OPCODE_FIRST | OFFER_CODE_LENGTH)
    .error "AArch64 is offered a step that this decoder does not know"
    .endif
    .if !(OFFERED_AARCH64 & OFFER_CODE_LENGTH)
    .error "this decoder reads the code's length"
    .endif

    .text
    .globl decode
decode:
    ldrh w4, [x1], #2               // the image's size: the bytes left
    ldrh w22, [x1], #2              // the code's start and length
    ldrh w23, [x1], #2
    add x22, x0, x22
    mov x3, x1
models:                             // the models, up to the last one's
    ldrh w9, [x1], #2
    tbz w9, #SHIFT_LAST_BIT, models
    mov w8, #MODEL_MULTIPLIER & 0xFFFF
    movk w8, #MODEL_MULTIPLIER >> 16, lsl #16
    mov w17, #1

byte:
    sub x10, x2, #records
    mov x11, x3
record:
    ldrh w12, [x11], #2             // the shift, the mask above it
    lsr w13, w12, #8                // the mask; it runs out as its bytes are taken
    and w14, w12, #0xFF00           // hash = mask << 8
#if OFFERED_AARCH64 & OFFER_WORD_POSITION
    tbz w12, #SHIFT_WORD_BIT, 2f     // a model that knows the byte's position in its
    sub x15, x0, x22                // word, for a byte in the code:
    cmp x15, x23
    b.hs 2f
    bfi w14, w0, #16, #2            // hash |= (4 | position & 3) << 16, the
    orr w14, w14, #4 << 16          // position from the aligned address
#endif
2:  mov x15, x0
history:                            // once at least: mask 0 reads a byte and takes none
    ldrb w16, [x15, #-1]!
    tbz w13, #0, 1f
    eor w14, w14, w16               // hash = (hash ^ byte) * multiplier
    mul w14, w14, w8
1:  lsr w13, w13, #1
    cbnz w13, history
    stp w12, w14, [x10], #16        // the shift with its mask above, which the shift's
                                    // uses do not see
    tbz w12, #SHIFT_LAST_BIT, record
    mov w9, #1

bit:
settle:                             // shift out the top bytes low and high agree on,
    eor w13, w5, w6                 // before every bit: the first bit's, from the empty
    lsr w13, w13, #24               // interval, shifts in the first four
    cbnz w13, settled
    lsl w5, w5, #8
    lsl w6, w6, #8
    orr w6, w6, #0xFF
    ldrb w13, [x1], #1
    orr w7, w13, w7, lsl #8
    b settle
settled:
    mov w11, #0
    mov w12, #0
    sub x10, x2, #records
model:
    ldp w14, w13, [x10], #8         // slot = ((hash ^ partial) * multiplier) >> slot_shift
    eor w13, w13, w9
    mul w13, w13, w8
    lsr w13, w13, #slot_shift
    add x13, x2, x13, lsl #1
    str x13, [x10], #8
    ldrb w15, [x13]                 // n0
    ldrb w16, [x13, #1]             // n1
    cmp w15, #0                     // one more on the shift for each count that is zero;
    cinc w14, w14, eq               // a shift only uses its low five bits, below the flags
    cmp w16, #0
    cinc w14, w14, eq
    add w15, w17, w15, lsl #5       // zeros += (32 n0 + 1) << shift
    lsl w15, w15, w14
    add w11, w11, w15
    add w16, w17, w16, lsl #5       // ones += (32 n1 + 1) << shift
    lsl w16, w16, w14
    add w12, w12, w16
    tbz w14, #SHIFT_LAST_BIT, model

    add w13, w11, w12               // p = (ones << 16) / (zeros + ones)
    lsl x14, x12, #16
    udiv x14, x14, x13
    sub w15, w6, w5                 // middle = low + ((high - low) * p >> 16)
    mul x15, x15, x14
    add x15, x5, x15, lsr #16
    cmp w7, w15                     // the bit: x <= middle
    cset w16, ls
    csel w6, w15, w6, ls            // a one: high = middle
    csinc w5, w5, w15, ls           // a zero: low = middle + 1

update:                             // each model counts the bit
    sub x10, x2, #records
count:
    ldp x12, x13, [x10], #16        // the shift in the low word, the counts
    ldrb w14, [x13, x16]            // one more of the bit, up to 255
    cmp w14, #255
    cinc w14, w14, lo
    strb w14, [x13, x16]
    eor x15, x16, #1                // the other count a quarter, rounding up
    ldrb w14, [x13, x15]
    add w14, w14, #3
    lsr w14, w14, #2
    strb w14, [x13, x15]
    tbz w12, #SHIFT_LAST_BIT, count
    orr w9, w16, w9, lsl #1         // partial = partial * 2 + bit; the leading 1 reaches
    tbz w9, #8, bit                 // bit 8 after the eighth bit
    strb w9, [x0], #1
    subs w4, w4, #1
    b.ne byte

code_words:                         // each word of the code's range: transform.h's
    cbz x23, 1f                     // opcode_first undone, and the word made visible to
    ldr w13, [x22]                  // instruction fetches, which do not see the data
#if OFFERED_AARCH64 & OFFER_OPCODE_FIRST
    rev w13, w13                    // cache, so that code in the range can run where it
#endif
    str w13, [x22]                  // is decoded
    dc cvau, x22
    dsb ish
    ic ivau, x22
    add x22, x22, #4
    sub x23, x23, #4
    b code_words
1:  dsb ish
    isb
    ret

    .section .note.GNU-stack, "", %progbits
