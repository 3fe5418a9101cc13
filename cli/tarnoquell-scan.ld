/* ICU's collation data, 3.5 MB that a scan of one savegame never reads, placed right after the
   code instead of between the headers and the code. The pages a start touches then lie in one
   2 MB stretch at the start of the program and in one at its end, beside the data, where the
   small sections that follow the code land too (the IFUNC stubs of glibc's string functions
   among them), and the kernel makes fewer page tables for them. */
SECTIONS {
  .icu_data : { *(.rodata.icu_data) }
}
INSERT AFTER .text;
