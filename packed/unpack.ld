/* The unpacker's layout: one segment, from the headers on, that the kernel maps with
   the payload the packer appends to the file; then room for that payload, the image
   it decodes to, and the decoder's table, aligned for huge pages. Everything after the
   code costs nothing in the file. The unpacker's words are not loaded from here: the
   packer codes them with the image. */
ENTRY(_start)

PHDRS {
  all PT_LOAD FILEHDR PHDRS FLAGS(7);
}

SECTIONS {
  . = 0x10000 + SIZEOF_HEADERS;
  .text : { *(.text.start) *(.text .text.*) } :all
  payload = .;
  . = . + payload_room;
  .bss : {
    image = .;                      /* the zero history, then the image */
    . = . + image_room;
    /* zero room below the table that an unpacker may use */
    . = . + (DEFINED(below_table) ? below_table : 0);
    . = ALIGN(0x200000);
    table = .;
    . = . + table_bytes;
  } :all

  /* The image's address taken from 2^32: a 32-bit sum takes it as the negative. */
  image_negated = 0x100000000 - image;

  /* Not loaded: the packer takes these bytes and codes them before the image. */
  .words 0 : { KEEP(*(.words)) }

  /* An entry point that ends where the decoder starts. */
  ASSERT(DEFINED(falls_into_decode) ? falls_into_decode == decode : 1,
         "the decoder does not follow the entry point that falls into it")

  /DISCARD/ : { *(.note*) *(.comment) *(.eh_frame*) }
}
