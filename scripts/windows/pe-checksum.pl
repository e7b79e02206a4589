#!/usr/bin/perl
# Makes a Windows program ready to come back byte for byte from signing and unsigning:
# Authenticode tools pad the file to a multiple of 8 bytes before they append a signature, and
# write the checksum field of its optional header, which the GNU linker leaves zero. This pads
# the file the same way (zeros after everything, where the loader reads nothing) and writes the
# checksum as Windows computes it: the file's 16-bit words added with end-around carry, the
# field itself taken as zero, plus the file's length.
#   pe-checksum.pl FILE...
use strict;
use warnings;

for my $path (@ARGV) {
    open(my $file, '+<:raw', $path) or die "$path: $!\n";
    local $/;
    my $data = <$file>;
    die "$path: not a Windows program\n" unless length($data) > 0x40 && substr($data, 0, 2) eq 'MZ';
    my $pe = unpack('V', substr($data, 0x3c, 4));
    die "$path: not a Windows program\n"
        unless $pe + 24 + 68 <= length($data) && substr($data, $pe, 4) eq "PE\0\0";
    my $field = $pe + 24 + 64;
    my $padding = "\0" x ((8 - length($data) % 8) % 8);
    $data .= $padding;
    substr($data, $field, 4) = "\0\0\0\0";

    # Sums of at most 32768 words fit in 32 bits; fold each into 16 bits with its carries.
    my $sum = 0;
    for (my $at = 0; $at < length($data); $at += 65536) {
        $sum += unpack('%32v*', substr($data, $at, 65536));
        $sum = ($sum & 0xffff) + ($sum >> 16) while $sum >> 16;
    }
    my $checksum = $sum + length($data);

    seek($file, 0, 2) or die "$path: $!\n";
    print {$file} $padding or die "$path: $!\n";
    seek($file, $field, 0) or die "$path: $!\n";
    print {$file} pack('V', $checksum) or die "$path: $!\n";
    close($file) or die "$path: $!\n";
}
