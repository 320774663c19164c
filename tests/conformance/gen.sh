#!/usr/bin/env bash
# Writes the opcode conformance cases: for every case one source in chain65's
# language (NAME.asm) and the same program in ca65 syntax (NAME.s), plus a
# manifest line "NAME KIND SIZE LINES [REASON]" in OUTDIR/manifest.
#
#   gen.sh OUTDIR
#
# Kinds:
#   op      one opcode in one addressing mode, LINES operand variants of SIZE
#           bytes each between a leading NOP and a trailing NOP; the runner
#           checks on the peer side that every variant got the same opcode
#   prog    any program; chain65's bytes must equal the peer's
#   known   a documented difference of the language: NAME.asm must give the
#           bytes of NAME.s (the peer source written to mean what chain65
#           does), and NAME.nat.s (the literal translation) must not
#   reject  chain65 must stop with an assembly error (status 1) on NAME.asm
#           while the peer assembles NAME.s
#   both    chain65 and the peer must both refuse the program
#
# No expected byte is written here: every byte is computed by the peer when
# the runner runs.
#
# Rules of chain65's language that give the same bytes as ca65, so they are
# ordinary cases here, not exceptions:
#   - the value alone decides zero page or absolute ($0010 is zero page),
#     and there is no way to force the absolute form; ca65 decides alike;
#   - a forward reference is always absolute; ca65 assumes absolute for a
#     symbol not yet defined as well (and warns);
#   - a Y-indexed zero-page operand is absolute,Y for every instruction but
#     LDX and STX: the 6502 has zero page,Y only for those two;
#   - JMP and JSR are always absolute: the 6502 has no other form;
#   - < and > apply before the arithmetic (<WORD+1 is (<WORD)+1), as in ca65.
# The differences, each with its reason, are the "known" and "reject" cases
# at the end (K1 to K8).
set -euo pipefail

out=${1:?usage: gen.sh OUTDIR}
mkdir -p "$out"
: > "$out/manifest"

C= P= N=
cl() { printf '%s\n' "$@" >> "$C"; }              # chain65 lines
pl() { printf '%s\n' "$@" >> "$P"; }              # peer lines
nl() { printf '%s\n' "$@" >> "$N"; }              # peer, literal translation
bl() { cl "$1"; pl "$2"; }                        # a line for both

begin() {   # begin NAME
    C=$out/$1.asm P=$out/$1.s N=$out/$1.nat.s
    : > "$C"; : > "$P"
}

# Symbols defined before use. Z0, ZB, ZFF are zero page; BIG is the first
# absolute value; TOP is $FFFF; VEC is a vector address. BACK is a label.
preamble() {
    cl 'T ORG $0800' 'Z0 GEQU 0' 'ZB GEQU $10' 'ZFF GEQU $FF' 'BIG GEQU $100' \
       'WORD GEQU $1234' 'TOP GEQU $FFFF' 'VEC GEQU $0300'
    peer_preamble >> "$P"
}
peer_preamble() {
    printf '%s\n' '.setcpu "6502"' '.org $0800' 'Z0 = 0' 'ZB = $10' 'ZFF = $FF' \
        'BIG = $100' 'WORD = $1234' 'TOP = $FFFF' 'VEC = $0300'
}
# Symbols defined after use: a label, a zero-page value, a pointer, a word.
postamble() {
    cl 'FWDL NOP' 'FZ GEQU $20' 'FP GEQU $30' 'FW GEQU $2345' ' END'
    peer_postamble >> "$P"
}
peer_postamble() {
    printf '%s\n' 'FWDL: nop' 'FZ = $20' 'FP = $30' 'FW = $2345'
}
manifest() { echo "$*" >> "$out/manifest"; }

# ---------------------------------------------------------------------------
# Operand variants per addressing mode, "chain65|peer" with the peer's
# register letters written in lower case.

v_imm() {
    printf '%s\n' '#0|#0' '#$FF|#$FF' '#255|#255' '#ZB|#ZB' '#ZFF|#ZFF' \
        '#<WORD|#<WORD' '#>WORD|#>WORD' '#<WORD+1|#<WORD+1' '#>WORD-1|#>WORD-1' \
        '#<TOP|#<TOP' '#>BIG|#>BIG' "#'c'|#'c'" '#"q"|#'"'q'" \
        '#FZ|#FZ' '#<FW|#<FW' '#>FW|#>FW' '#<FWDL|#<FWDL' '#>FWDL|#>FWDL'
}
v_zp() {
    printf '%s\n' '$00|$00' '0|0' '$0010|$0010' '$FF|$FF' '255|255' 'Z0|Z0' \
        'ZB|ZB' 'ZFF|ZFF' 'BIG-1|BIG-1' 'ZB*2|ZB*2' 'WORD/$100|WORD/$100'
}
v_zpx() {
    printf '%s\n' '$00,X|$00,x' '$FF,X|$FF,x' 'Z0,X|Z0,x' 'ZB,X|ZB,x' \
        'ZFF,X|ZFF,x' 'ZB+1,X|ZB+1,x' 'ZB ,X|ZB,x' 'BIG-1,X|BIG-1,x'
}
v_zpy() {
    printf '%s\n' '$00,Y|$00,y' '$FF,Y|$FF,y' 'Z0,Y|Z0,y' 'ZB,Y|ZB,y' \
        'ZFF,Y|ZFF,y' 'ZB+1,Y|ZB+1,y'
}
v_abs() {
    printf '%s\n' '$100|$100' '256|256' '$0100|$0100' '$FFFF|$FFFF' \
        '65535|65535' '$7FFF|$7FFF' 'BIG|BIG' 'WORD|WORD' 'WORD+1|WORD+1' \
        'WORD-$34|WORD-$34' 'ZFF+1|ZFF+1' 'TOP|TOP' 'BACK|BACK' 'BACK+3|BACK+3' \
        'FWDL|FWDL' 'FW|FW' 'FW+2|FW+2' 'FZ|FZ'
}
# JMP and JSR have only the absolute form: zero-page values stay absolute.
v_jmp() {
    printf '%s\n' '$0010|$0010' '0|0' 'ZB|ZB' '$FF|$FF' '$100|$100' \
        '$FFFF|$FFFF' 'WORD|WORD' 'BACK|BACK' 'FWDL|FWDL' 'FW|FW' 'FZ|FZ'
}
v_absx() {
    printf '%s\n' '$100,X|$100,x' '$FFFF,X|$FFFF,x' 'BIG,X|BIG,x' \
        'WORD,X|WORD,x' 'TOP,X|TOP,x' 'BACK,X|BACK,x' 'FWDL,X|FWDL,x' \
        'FW,X|FW,x' 'FZ,X|FZ,x' 'WORD ,X|WORD,x'
}
v_absy() {
    printf '%s\n' '$100,Y|$100,y' '$FFFF,Y|$FFFF,y' 'BIG,Y|BIG,y' \
        'WORD,Y|WORD,y' 'TOP,Y|TOP,y' 'BACK,Y|BACK,y' 'FWDL,Y|FWDL,y' \
        'FW,Y|FW,y' 'FZ,Y|FZ,y'
}
# Instructions without zero page,Y take a zero-page value with ,Y in the
# absolute,Y form; so does the peer, as the 6502 has nothing else.
v_absy_zp() {
    printf '%s\n' '$00,Y|$00,y' '$10,Y|$10,y' '$FF,Y|$FF,y' 'ZB,Y|ZB,y'
}
v_indx() {
    printf '%s\n' '(Z0,X)|(Z0,x)' '(ZB,X)|(ZB,x)' '(ZFF,X)|(ZFF,x)' \
        '(ZB+2,X)|(ZB+2,x)' '(FP,X)|(FP,x)'
}
v_indy() {
    printf '%s\n' '(Z0),Y|(Z0),y' '(ZB),Y|(ZB),y' '(ZFF),Y|(ZFF),y' \
        '(ZB+2),Y|(ZB+2),y' '(FP),Y|(FP),y'
}
v_ind() {
    printf '%s\n' '(VEC)|(VEC)' '(WORD)|(WORD)' '(BIG)|(BIG)' '(ZB)|(ZB)' \
        '(BACK)|(BACK)' '(VEC+2)|(VEC+2)' '(FW)|(FW)' '(FWDL)|(FWDL)'
}
v_acc() { printf '%s\n' 'A|a' '|a' 'A ; comment|a'; }
v_imp() { printf '%s\n' '|' ' ; comment|'; }

size_of() {
    case $1 in
        imp|acc) echo 1 ;;
        imm|zp|zpx|zpy|indx|indy) echo 2 ;;
        abs|absx|absy|ind) echo 3 ;;
    esac
}

# The 151 documented NMOS 6502 opcodes: each mnemonic with its modes.
opcode_modes() {
    cat <<'EOF'
ADC imm zp zpx abs absx absy indx indy
AND imm zp zpx abs absx absy indx indy
CMP imm zp zpx abs absx absy indx indy
EOR imm zp zpx abs absx absy indx indy
LDA imm zp zpx abs absx absy indx indy
ORA imm zp zpx abs absx absy indx indy
SBC imm zp zpx abs absx absy indx indy
STA zp zpx abs absx absy indx indy
ASL acc zp zpx abs absx
LSR acc zp zpx abs absx
ROL acc zp zpx abs absx
ROR acc zp zpx abs absx
DEC zp zpx abs absx
INC zp zpx abs absx
BIT zp abs
CPX imm zp abs
CPY imm zp abs
LDX imm zp zpy abs absy
LDY imm zp zpx abs absx
STX zp zpy abs
STY zp zpx abs
JMP abs ind
JSR abs
BCC rel
BCS rel
BEQ rel
BMI rel
BNE rel
BPL rel
BVC rel
BVS rel
BRK imp
CLC imp
CLD imp
CLI imp
CLV imp
DEX imp
DEY imp
INX imp
INY imp
NOP imp
PHA imp
PHP imp
PLA imp
PLP imp
RTI imp
RTS imp
SEC imp
SED imp
SEI imp
TAX imp
TAY imp
TSX imp
TXA imp
TXS imp
TYA imp
EOF
}

# One program per opcode and mode, holding every variant of the mode.
op_case() {   # op_case MNEM MODE
    local m=$1 mode=$2 lm=${1,,} vs n=0 cv pv
    case $mode in
        abs) if [[ $m == JMP || $m == JSR ]]; then vs=$(v_jmp); else vs=$(v_abs); fi ;;
        absy) vs=$(v_absy)
              if [[ $m != LDX ]]; then vs+=$'\n'$(v_absy_zp); fi ;;
        *) vs=$(v_"$mode") ;;
    esac
    begin "op_${m}_$mode"
    preamble
    bl 'BACK NOP' 'BACK: nop'
    while IFS='|' read -r cv pv; do
        if [[ -z $cv ]]; then cl " $m"; else cl " $m $cv"; fi
        if [[ -z $pv ]]; then pl " $lm"; else pl " $lm $pv"; fi
        n=$((n + 1))
    done <<< "$vs"
    postamble
    manifest "op_${m}_$mode op $(size_of "$mode") $n"
}

# Branches: backward at -128 and -2 (to itself), forward at 0 and +127.
branch_case() {   # branch_case MNEM
    local m=$1 lm=${1,,} i
    begin "op_${m}_rel"
    preamble
    bl 'BACK NOP' 'BACK: nop'
    bl 'BK NOP' 'BK: nop'                      # 126 bytes from BK to the branch
    for ((i = 0; i < 125; i++)); do bl ' NOP' ' nop'; done
    bl " $m BK" " $lm BK"                       # -128
    bl "SELF $m SELF" "SELF: $lm SELF"          # -2
    bl " $m NX" " $lm NX"                       # 0
    bl "NX $m FW127" "NX: $lm FW127"            # +127
    for ((i = 0; i < 127; i++)); do bl ' NOP' ' nop'; done
    bl 'FW127 NOP' 'FW127: nop'
    bl " $m FW127-1" " $lm FW127-1"            # a reference with an operator
    postamble
    manifest "op_${m}_rel prog 0 0"
}

# Branches one step out of range both ways: both assemblers must refuse.
branch_range_cases() {
    begin both_branch_fwd128
    preamble
    bl ' BNE FAR' ' bne FAR'
    for ((i = 0; i < 128; i++)); do bl ' NOP' ' nop'; done
    bl 'FAR NOP' 'FAR: nop'
    postamble
    manifest "both_branch_fwd128 both 0 0"

    begin both_branch_back129
    preamble
    bl 'FAR NOP' 'FAR: nop'
    for ((i = 0; i < 126; i++)); do bl ' NOP' ' nop'; done
    bl ' BEQ FAR' ' beq FAR'
    postamble
    manifest "both_branch_back129 both 0 0"
}

# DC items against the peer's data directives.
data_case() {
    begin prog_dc
    preamble
    bl 'BACK NOP' 'BACK: nop'
    bl " DC I1'ZB'" ' .byte ZB'
    bl " DC I1'ZFF'" ' .byte ZFF'
    bl " DC I1'Z0'" ' .byte Z0'
    bl " DC I1'<WORD'" ' .byte <WORD'
    bl " DC I1'>WORD'" ' .byte >WORD'
    bl " DC I1'>TOP'" ' .byte >TOP'
    bl " DC I1'ZB+1'" ' .byte ZB+1'
    bl " DC H'0A1b'" ' .byte $0A,$1B'
    bl " DC H'00FF80'" ' .byte $00,$FF,$80'
    bl " DC H''" ''
    bl " DC A'WORD'" ' .word WORD'
    bl " DC A'TOP'" ' .word TOP'
    bl " DC A'WORD+2'" ' .word WORD+2'
    bl " DC A'BACK'" ' .word BACK'
    bl " DC A'FWDL'" ' .word FWDL'
    bl " DC A'FW'" ' .word FW'
    bl " DC A'FZ'" ' .word FZ'
    bl " DC C'Hi there'" ' .byte "Hi there"'
    bl ' DC C"it'"'"'s"' ' .byte "it'"'"'s"'
    bl " DC C''" ''
    bl "DATA DC A'DATA'" 'DATA: .word DATA'
    postamble
    manifest "prog_dc prog 0 0"
}

# Writing: lower case, comments, labels on instructions, a blank before ,X.
style_case() {
    begin prog_style
    preamble
    bl ' lda #$12 ; load' ' lda #$12'
    bl ' sta zb,x' ' sta ZB,x'
    bl 'LOOP dex ; count down' 'LOOP: dex'
    bl ' bne loop' ' bne LOOP'
    bl ' ldx  word ,y' ' ldx WORD,y'
    bl ' jsr sub' ' jsr SUB'
    bl ' jmp (vec)' ' jmp (VEC)'
    bl "sub lda #'q'" "SUB: lda #'q'"
    bl ' rts' ' rts'
    postamble
    manifest "prog_style prog 0 0"
}

# ---------------------------------------------------------------------------
# Known differences of chain65's language. Each has its reason; the runner
# checks that chain65 gives the bytes of the equivalent peer source, and that
# the literal translation does give something else (or is refused).

known() {   # known NAME REASON CHAIN65-LINE EQUIVALENT-PEER-LINE LITERAL-PEER-LINE [DEFS...]
    local name=$1 reason=$2 cline=$3 pline=$4 nline=$5 d
    shift 5
    begin "known_$name"
    : > "$N"
    preamble
    peer_preamble >> "$N"
    for d in "$@"; do   # "chain65 definition|equivalent|literal"
        IFS='|' read -r a b c <<< "$d"
        cl "$a"; pl "$b"; nl "$c"
    done
    cl "$cline"; pl "$pline"; nl "$nline"
    postamble
    peer_postamble >> "$N"
    manifest "known_$name known 0 0 $reason"
}

# K1. An immediate or one-byte (indirect) operand takes the low byte of its
#     16-bit value with no range check; ca65 refuses values above 255.
R1='one-byte operands take the low byte of the 16-bit value, no range check'
# K2. Values are 16-bit two's complement: -1 is $FFFF, and a negative value
#     is an address ($8000-$FFFF) or, as an immediate, its low byte; ca65
#     keeps 32-bit values and refuses negative addresses and immediates.
R2='numbers are 16-bit two'"'"'s complement: a negative value is 65536 plus it'
# K3. Symbol arithmetic wraps at 16 bits, and the wrapped value chooses
#     between zero page and absolute.
R3='symbol arithmetic wraps at 16 bits and the wrapped value picks zero page'
# K4. A forward reference is always absolute. STY zp,X and STX zp,Y have no
#     absolute counterpart on the 6502: chain65 then emits base code + the
#     absolute,X or absolute,Y code, $9C (SHY abs,X of the NMOS 6502's
#     undocumented set) and $9A (TXS) followed by two address bytes.
R4='forward references are absolute: STY fwd,X and STX fwd,Y have no such form'

known_cases() {
    known imm_256   "$R1" ' LDA #$100'    ' lda #<$100'    ' lda #$100'
    known imm_word  "$R1" ' LDA #WORD'    ' lda #<WORD'    ' lda #WORD'
    known imm_top   "$R1" ' CPX #TOP'     ' cpx #<TOP'     ' cpx #TOP'
    known imm_fwd   "$R1" ' LDY #FW'      ' ldy #<FW'      ' ldy #FW'
    known indy_word "$R1" ' LDA (WORD),Y' ' lda (<WORD),y' ' lda (WORD),y'
    known indx_big  "$R1" ' STA (BIG,X)'  ' sta (<BIG,x)'  ' sta (BIG,x)'
    known imm_neg1  "$R2" ' LDA #-1'      ' lda #<-1'      ' lda #-1'
    known imm_neg80 "$R2" ' AND #-$80'    ' and #<-$80'    ' and #-$80'
    known imm_neg_s "$R2" ' ORA #NEG'     ' ora #<NEG'     ' ora #NEG' \
        'NEG GEQU Z0-2|NEG = $FFFF & (Z0-2)|NEG = Z0-2'
    known abs_neg   "$R2" ' LDA NEG'      ' lda NEG'       ' lda NEG' \
        'NEG GEQU Z0-2|NEG = $FFFF & (Z0-2)|NEG = Z0-2'
    known absx_neg  "$R2" ' STA NEG,X'    ' sta NEG,x'     ' sta NEG,x' \
        'NEG GEQU Z0-$8000|NEG = $FFFF & (Z0-$8000)|NEG = Z0-$8000'
    known jmp_neg   "$R2" ' JMP NEG'      ' jmp NEG'       ' jmp NEG' \
        'NEG GEQU Z0-16384|NEG = $FFFF & (Z0-16384)|NEG = Z0-16384'
    known abs_z0m1  "$R2" ' LDA Z0-1'     ' lda $FFFF & (Z0-1)' ' lda Z0-1'
    known zp_wrap   "$R3" ' LDA HI+$20'   ' lda $FFFF & (HI+$20)' ' lda HI+$20' \
        'HI GEQU $FFF0|HI = $FFF0|HI = $FFF0'
    known zpx_wrap  "$R3" ' INC HI+$20,X' ' inc $FFFF & (HI+$20),x' ' inc HI+$20,x' \
        'HI GEQU $FFF0|HI = $FFF0|HI = $FFF0'
    known absx_wrap "$R3" ' LDA TOP*2,X'  ' lda $FFFF & (TOP*2),x' ' lda TOP*2,x'
    known sty_fwd   "$R4" ' STY FZ,X'     '.setcpu "6502X"
 shy FZ,x' ' sty FZ,x'
    known stx_fwd   "$R4" ' STX FZ,Y'     ' txs
 .word FZ' ' stx FZ,y'
}

# The forms of the peer that chain65's language does not have.
reject() {   # reject NAME REASON CHAIN65-LINE PEER-LINE
    begin "reject_$1"
    preamble
    bl "$3" "$4"
    postamble
    manifest "reject_$1 reject 0 0 $2"
}
# K5. An indirect operand is always a symbol name: ($20) names a symbol "$20"
#     that no program can define, so the link step finds no such label.
# K6. A branch target is always a name, also when written as a number.
# K7. A direct operand cannot start with < or >: the byte prefixes belong to
#     symbol references after #, inside parentheses and in DC items.
# K8. A number operand cannot be negative, not even that of GEQU: a
#     negative value comes from an immediate (#-1) or symbol arithmetic
#     (Z0-2).
R5='an indirect operand is a symbol name, never a number'
R6='a branch target is a name, never a number'
R7='no < or > prefix at the start of a direct operand'
R8='a number operand cannot be negative'
reject_cases() {
    reject indy_number "$R5" ' LDA ($20),Y'   ' lda ($20),y'
    reject indx_number "$R5" ' LDA ($20,X)'   ' lda ($20,x)'
    reject ind_number  "$R5" ' JMP ($FFFC)'   ' jmp ($FFFC)'
    reject branch_num  "$R6" ' BNE $0800'     ' bne $0800'
    reject low_direct  "$R7" ' LDA <WORD'     ' lda <WORD'
    reject high_direct "$R7" ' LDA >WORD,X'   ' lda >WORD,x'
    reject neg_direct  "$R8" ' LDA -1'        ' lda $FFFF & -1'
    reject neg_gequ    "$R8" 'NEG GEQU -2'    'NEG = -2'
}

# ---------------------------------------------------------------------------
while read -r m modes; do
    for mode in $modes; do
        if [[ $mode == rel ]]; then branch_case "$m"; else op_case "$m" "$mode"; fi
    done
done < <(opcode_modes)
branch_range_cases
data_case
style_case
known_cases
reject_cases
