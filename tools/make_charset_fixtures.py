#!/usr/bin/env python3
"""Writes the tape images under tests/data/charset/: programs as European
MZ-80K machines and Japanese MZ80 machines store them, each with the listing
Quenlo must show for it.

The bytes are made here from the line-record layout, the token numbers and a
letter table of its own, so that the tests compare Quenlo against bytes that
no part of Quenlo produced. Programs are written in listing form; {XX} stands
for the raw code XX (a graphic character) in a string or comment.
Run it again only to change a fixture on purpose.
"""
import os
import re
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "charset")

KEYWORDS = {
    0x80: "REM", 0x81: "DATA", 0x82: "LIST", 0x83: "RUN", 0x84: "NEW", 0x85: "PRINT",
    0x86: "LET", 0x87: "FOR", 0x88: "IF", 0x89: "GOTO", 0x8A: "READ", 0x8B: "GOSUB",
    0x8C: "RETURN", 0x8D: "NEXT", 0x8E: "STOP", 0x8F: "END", 0x90: "ON", 0x91: "LOAD",
    0x92: "SAVE", 0x93: "VERIFY", 0x94: "POKE", 0x95: "DIM", 0x96: "DEF FN", 0x97: "INPUT",
    0x98: "RESTORE", 0x99: "CLR", 0x9A: "MUSIC", 0x9B: "TEMPO", 0x9C: "USR(",
    0xA3: "SET", 0xA4: "RESET", 0xA5: "GET",
    0xAD: "THEN", 0xAE: "TO", 0xAF: "STEP", 0xB2: "=<", 0xB3: "<=", 0xB4: "=>", 0xB5: ">=",
    0xB1: "<>", 0xB6: "=", 0xB7: ">", 0xB8: "<", 0xB9: "AND", 0xBA: "OR", 0xBB: "NOT",
    0xBC: "+", 0xBD: "-", 0xBE: "*", 0xBF: "/", 0xC0: "LEFT$(", 0xC1: "RIGHT$(",
    0xC2: "MID$(", 0xC3: "LEN(", 0xC4: "CHR$(", 0xC5: "STR$(", 0xC6: "ASC(", 0xC7: "VAL(",
    0xC8: "PEEK(", 0xC9: "TAB(", 0xCA: "SPC(", 0xD0: "RND(", 0xD1: "SIN(", 0xD2: "COS(",
    0xD6: "INT(", 0xD8: "LN(", 0xD9: "ABS(", 0xDB: "SQR(", 0xF2: "CURSOR",
}

# The European machine's lower-case letters, in the order of its keyboard matrix.
LOWER = {
    "a": 0xA1, "b": 0x9A, "c": 0x9F, "d": 0x9C, "e": 0x92, "f": 0xAA, "g": 0x97,
    "h": 0x98, "i": 0xA6, "j": 0xAF, "k": 0xA9, "l": 0xB8, "m": 0xB3, "n": 0xB0,
    "o": 0xB7, "p": 0x9E, "q": 0xA0, "r": 0x9D, "s": 0xA4, "t": 0x96, "u": 0xA5,
    "v": 0xAB, "w": 0xA3, "x": 0x9B, "y": 0xBD, "z": 0xA2,
    "\u00e4": 0xBB, "\u00f6": 0xBA, "\u00fc": 0xAD, "\u00df": 0xAE,
    "\u00c4": 0xB9, "\u00d6": 0xA8, "\u00dc": 0xB2, "\u00a3": 0xFB,
}

# Cursor and screen controls inside strings, the same on both machines.
CONTROLS = {"\u32a6": 0x11, "\u32a4": 0x12, "\u32a8": 0x13, "\u32a7": 0x14,
            "\U0001f177": 0x15, "\U0001f152": 0x16}

# How the listing shows the raw codes the programs use.
EU_SHOWN = {
    0x70: "\u2593", 0x81: "\u254b", 0x82: "\U0001cc31", 0x85: "\U0001cc3d", 0x86: "\U0001cc38",
    0x87: "\U0001cc32", 0x8A: "\U0001cc3e", 0x8B: "\U0001f443", 0x8C: "\U0001cc33",
    0x8D: "\U0001cc37", 0x8E: "\U0001cc3b", 0x8F: "\U0001cc3f", 0x90: "\U0001f441\ufe0e",
    0x93: "\U0001fb99", 0x94: "\U0001fb98", 0x99: "\U0001cc30", 0xB1: "\U0001cc34",
    0xBF: "\U0001cc3c", 0xC6: "\u2192", 0xFC: "\u2193", 0xC1: "\u2590", 0xC2: "\u2584",
    0xC7: "\u2595", 0xD8: "\u2580", 0xF3: "\u2665", 0xF7: "\u25ef", 0xE1: "\u2660",
}
JA_SHOWN = {0xC1: "\u2590", 0xC2: "\u2584", 0xF3: "\u2665", 0xF7: "\u25ef", 0xE1: "\u2660",
            0xD0: "\u250f", 0xD2: "\u2533", 0xCE: "\u2513", 0xCD: "\u2517", 0xDD: "\u251b",
            0xE0: "\u2501", 0xFD: "\u2503", 0x70: "\u65e5", 0x7D: "\u00a5", 0x78: "\u5e74"}


def text_codes(text, european):
    """A string's or comment's characters as codes, and as the listing shows them."""
    codes, shown = [], ""
    for part in re.split(r"(\{[0-9A-F]{2}\})", text):
        if re.fullmatch(r"\{[0-9A-F]{2}\}", part):
            c = int(part[1:3], 16)
            codes.append(c)
            shown += (EU_SHOWN if european else JA_SHOWN)[c]
            continue
        for ch in part:
            if ch in CONTROLS:
                codes.append(CONTROLS[ch])
            elif european and ch in LOWER:
                codes.append(LOWER[ch])
            elif not european and 0xFF61 <= ord(ch) <= 0xFF9F:
                codes.append(ord(ch) - 0xFEE0)
            elif 0x20 <= ord(ch) <= 0x5D:
                codes.append(ord(ch))
            else:
                raise ValueError("no code for %r" % ch)
            shown += ch
    return codes, shown


def code_tokens(code):
    """Code outside strings: the longest keyword at each place, else the character."""
    out, i = [], 0
    words = sorted(KEYWORDS.items(), key=lambda kv: -len(kv[1]))
    while i < len(code):
        for token, word in words:
            if code.startswith(word, i):
                out.append(token)
                i += len(word)
                break
        else:
            if code[i] == "\u03c0":  # the constant pi is the byte FF in code
                out.append(0xFF)
                i += 1
                continue
            if not (0x20 <= ord(code[i]) <= 0x5D):
                raise ValueError("no code for %r in code" % code[i])
            out.append(ord(code[i]))
            i += 1
    return out


def statement(text, european):
    """One statement as record bytes. Strings, REM comments (to the first
    colon) and DATA lists (to the first colon outside quotes) are characters."""
    out, i, code = [], 0, ""

    def flush():
        nonlocal code
        out.extend(code_tokens(code))
        code = ""

    while i < len(text):
        if text[i] == '"':
            end = text.find('"', i + 1)
            end = len(text) if end < 0 else end
            code += '"'
            flush()
            out.extend(text_codes(text[i + 1:end], european)[0])
            if end < len(text):
                out.append(0x22)
            i = end + 1
        elif text.startswith("REM", i) or text.startswith("DATA", i):
            word = "REM" if text.startswith("REM", i) else "DATA"
            flush()
            out.append(0x80 if word == "REM" else 0x81)
            j, quoted = i + len(word), False
            while j < len(text) and not (text[j] == ":" and not quoted):
                quoted ^= text[j] == '"'
                j += 1
            if word == "REM":
                j = text.find(":", i + 3)
                j = len(text) if j < 0 else j
            out.extend(text_codes(text[i + len(word):j], european)[0])
            i = j
        else:
            code += text[i]
            i += 1
    flush()
    return out


def shown_text(text, european):
    """The listing of a line: the source with every {XX} as its character."""
    return re.sub(r"\{([0-9A-F]{2})\}",
                  lambda m: (EU_SHOWN if european else JA_SHOWN)[int(m.group(1), 16)], text)


def record(number, text, european):
    rec = number.to_bytes(2, "little") + bytes(statement(text, european)) + b"\x0d"
    return (len(rec) + 2).to_bytes(2, "little") + rec


def name_field(name, european, padding):
    codes = text_codes(name, european)[0][:16]
    field = bytes(codes)
    if len(field) < 16:
        field += b"\x0d" + padding * (15 - len(field))
    return field + b"\x0d"


def tape(name, lines, european, comment=b"", padding=b"\x0d", joypad=bytes(16)):
    body = b"".join(record(n, t, european) for n, t in lines) + b"\x00\x00"
    # Bytes 18..7F: the machine's comment area; Quenlo keeps its JoyPad rows at 20..2F.
    area = (comment + b"\x00" * 104)[:104]
    area = area[:8] + joypad + area[24:]
    head = (bytes([2]) + name_field(name, european, padding) + len(body).to_bytes(2, "little")
            + (0x4806).to_bytes(2, "little") + (0).to_bytes(2, "little") + area)
    assert len(head) == 128, len(head)
    listing = "".join("%d %s\r" % (n, shown_text(t, european)) for n, t in lines)
    return head + body, listing.encode("utf-8")


EUROPEAN = {
    "the_valley": ("The Valley", [
        (10, "REM"),
        (20, "REM*** The Valley.. CT 4/1982 ****"),
        (30, "REM*** Converted for Sharp MZ80K *"),
        (40, 'PRINT"\U0001f152":PRINT TAB(12);"THE VALLEY"'),
        (50, 'PRINT:PRINT"A game of adventure in the valley of the lost."'),
        (60, 'INPUT"What is your name, traveller";N$'),
        (70, 'PRINT"Welcome, ";N$;". Your quest begins at dawn."'),
        (80, 'FOR I=1 TO 40:PRINT"{70}";:NEXT I'),
        (90, "REM --- main loop ---"),
        (100, 'PRINT"You stand at the edge of a dark swamp.":GOSUB 500'),
        (500, 'INPUT"Which way (N,S,E,W)";D$:RETURN'),
    ], b"A FANTASY ADVENTURE FOR THE MZ80K. LOAD AND RUN."),
    "epidemic": ("Epidemic", [
        (10, "REM EPIDEMIC - a medical simulation"),
        (20, 'PRINT"\U0001f152":PRINT"       {99}{87}{8C}"'),
        (30, 'PRINT"       {90} {90}":PRINT"        {8B}"'),
        (40, 'PRINT"       {BF}{85}{8F}"'),
        (100, 'PRINT"The patient has a fever of ";T;" degrees."'),
        (110, 'INPUT"Which drug will you give";D'),
        (120, "IF D=3 THEN 190"),
        (130, 'PRINT"The patient gets worse.":GOTO 100'),
        (190, 'PRINT"\u32a6You have cured Diffter of his disease!"'),
        (200, "END"),
    ], b"EPIDEMIC BY A.DOCTOR 1981"),
    "benchmark": ("Benchmark", [
        (1, 'PRINT "\U0001f152Running Ahl\'s benchmark\u32a6"'),
        (10, "S=0:R=0"),
        (20, "FOR N=1 TO 100:A=N"),
        (30, "FOR I=1 TO 10:A=SQR(A):R=R+RND(1):NEXT I"),
        (40, "FOR I=1 TO 10:A=A*A:R=R+RND(1):NEXT I"),
        (50, "S=S+A:NEXT N"),
        (60, 'PRINT"Accuracy ";ABS(1010-S/5)'),
        (70, 'PRINT"Random ";ABS(1000-R)'),
    ], b""),
    "duck_shoot": ("Duck Shoot", [
        (5, "REM Duck Shoot for the Sharp MZ-80K"),
        (10, 'PRINT"\U0001f152Ducks fly across the screen."'),
        (20, 'PRINT"Press the space bar to fire your gun."'),
        (30, "S=0:M=10"),
        (40, 'FOR X=0 TO 38:CURSOR X,5:PRINT" {82}{87}";:NEXT X'),
        (50, 'GET K$:IF K$=" " THEN GOSUB 200'),
        (60, "GOTO 40"),
        (200, 'S=S+1:PRINT"Bang! You hit a duck.":RETURN'),
        (300, 'PRINT"Your score is ";S;" out of ";M'),
    ], b"DUCK SHOOT  (C) 1982 SOFTWARE CLUB"),
    "alien_attack": ("Alien Attack", [
        (10, "REM ALIEN ATTACK"),
        (20, "REM written by a member of the user group"),
        (30, 'PRINT"\U0001f152":PRINT"The aliens are landing! Defend the city."'),
        (40, 'PRINT"Keys: Z left, X right, space to fire"'),
        (50, 'FOR I=0 TO 39:CURSOR I,23:PRINT"{D8}";:NEXT I'),
        (60, 'A$=" {C1}{C2}{C1} "'),
        (70, 'PRINT"Lives left: ";L:IF L=0 THEN 900'),
        (900, 'PRINT"Game over. The aliens have won."'),
    ], b"ALIEN ATTACK"),
    "hangman": ("Hangman", [
        (10, "REM Hangman - guess the word"),
        (20, "DATA computer,keyboard,cassette,monitor,program,memory"),
        (30, "FOR I=1 TO INT(RND(1)*6)+1:READ W$:NEXT I"),
        (40, 'PRINT"\U0001f152I have thought of a word with ";LEN(W$);" letters."'),
        (50, 'INPUT"Guess a letter";G$'),
        (60, 'PRINT"Sorry, that letter is not in the word."'),
        (70, 'PRINT"Well done! The word was ";W$'),
    ], b"HANGMAN FOR 1 PLAYER"),
    "lunar_lander": ("Lunar Lander", [
        (10, "REM Lunar Lander simulation"),
        (20, 'PRINT"\U0001f152You are in command of the lunar module."'),
        (30, 'PRINT"Land gently: your speed must be below 5 feet per second."'),
        (40, "H=500:V=50:F=120"),
        (50, 'PRINT"Height";H;" Speed";V;" Fuel";F'),
        (60, 'INPUT"Burn (0-30)";B:IF B>F THEN B=F'),
        (70, "V=V-B+5:H=H-V:F=F-B:IF H>0 THEN 50"),
        (80, 'IF V<5 THEN PRINT"Perfect landing!":END'),
        (90, 'PRINT"You crashed and made a new crater."'),
    ], b"LUNAR LANDER - BASED ON A CLASSIC"),
    "mastermind": ("Mastermind", [
        (10, "REM Mastermind - find the hidden code"),
        (20, 'PRINT"\U0001f152I have chosen four colours."'),
        (30, 'PRINT"Red, green, blue, yellow, black and white."'),
        (40, 'INPUT"Your guess";G$'),
        (50, 'PRINT"Black pegs: ";B;"  White pegs: ";W'),
        (60, 'IF B=4 THEN PRINT"You cracked it in ";T;" goes.":END'),
        (70, "GOTO 40"),
    ], b"MASTERMIND  TWO VERSIONS ON THIS TAPE"),
    "biorhythm": ("Biorhythm", [
        (10, "REM Biorhythm chart"),
        (20, 'INPUT"Enter your date of birth (day,month,year)";D,M,Y'),
        (30, 'PRINT"Physical, emotional and intellectual cycles"'),
        (40, "FOR I=1 TO 31"),
        (50, "P=SIN(2*\u03c0*I/23):E=SIN(2*\u03c0*I/28)"),
        (60, 'CURSOR 20+P*15,I:PRINT"{F7}"'),
        (70, "NEXT I"),
        (80, 'PRINT"Critical days are marked with a circle."'),
    ], b""),
    "maze": ("Maze", [
        (10, "REM 3D Maze - find your way out"),
        (20, 'PRINT"\U0001f152":PRINT"You are lost in a maze of twisty passages."'),
        (30, "DIM M(20,20)"),
        (40, 'PRINT"{99}{82}{87}{8C}"'),
        (50, 'PRINT"{B1}  {8D}"'),
        (60, 'PRINT"{86}  {8E}"'),
        (70, 'PRINT"{BF}{85}{8A}{8F}"'),
        (80, 'INPUT"Move forward, left or right";M$'),
        (90, 'PRINT"You have found the exit!"'),
    ], b"MAZE - 3D GRAPHICS"),
    "bank_account": ("Bank Account", [
        (10, "REM Home banking program"),
        (20, 'PRINT"\U0001f152Personal accounts"'),
        (30, 'INPUT"Opening balance in \u00a3";B'),
        (40, 'INPUT"Amount paid in";P:B=B+P'),
        (50, 'INPUT"Amount withdrawn";W:B=B-W'),
        (60, 'PRINT"Your balance is \u00a3";B'),
        (70, 'IF B<0 THEN PRINT"Warning: the account is overdrawn."'),
    ], b"HOME BANKING  SAVE YOUR DATA ON A SEPARATE TAPE"),
    "noughts": ("Noughts&Crosses", [
        (10, "REM Noughts and crosses against the computer"),
        (20, 'PRINT"\U0001f152You play crosses, I play noughts."'),
        (30, 'FOR I=1 TO 3:PRINT" {81} {81} ":NEXT I'),
        (40, 'INPUT"Your move (1-9)";M'),
        (50, 'IF B(M)<>0 THEN PRINT"That square is taken.":GOTO 40'),
        (60, 'PRINT"I win this time. Another game";'),
    ], b"NOUGHTS AND CROSSES"),
    "hi_lo": ("Hi-Lo", [
        (10, "REM Guess the number"),
        (20, "N=INT(RND(1)*100)+1:T=0"),
        (30, 'INPUT"Guess my number";G:T=T+1'),
        (40, 'IF G>N THEN PRINT"Too high, try again.":GOTO 30'),
        (50, 'IF G<N THEN PRINT"Too low, try again.":GOTO 30'),
        (60, 'PRINT"Correct! You took ";T;" tries."'),
    ], b"HI-LO"),
    "fruit_machine": ("Fruit Machine", [
        (10, "REM Fruit machine - one armed bandit"),
        (20, 'PRINT"\U0001f152Insert a coin and pull the handle."'),
        (30, 'DATA cherry,lemon,orange,plum,bell,bar'),
        (40, 'PRINT"{E1} {F3} {E1}"'),
        (50, 'PRINT"Three of a kind: you win the jackpot!"'),
        (60, 'PRINT"Credits left: ";C'),
    ], b"FRUIT MACHINE"),
    "rechnen": ("Rechentrainer", [
        (10, "REM Rechentrainer f\u00fcr die Grundschule"),
        (20, 'PRINT"\U0001f152Wie hei\u00dft du";'),
        (30, 'INPUT N$'),
        (40, 'PRINT"Gr\u00fc\u00df dich, ";N$;". Wir \u00fcben das Einmaleins."'),
        (50, 'PRINT"Das war richtig. Sch\u00f6n gemacht!"'),
        (60, 'PRINT"Leider falsch. Versuche es noch einmal."'),
    ], b"RECHENTRAINER"),
    "startrek": ("STARTREK", [
        (10, "REM STAR TREK"),
        (20, 'PRINT"ENTERPRISE STATUS REPORT"'),
        (30, 'PRINT"KLINGONS LEFT: ";K'),
        (40, 'INPUT"COMMAND";C$'),
        (50, 'IF C$="NAV" THEN GOSUB 1000'),
        (1000, 'PRINT"COURSE (1-9)";:INPUT C:RETURN'),
    ], b"STAR TREK  UK VERSION"),
}

JAPANESE = {
    "ja_game": ("ｹﾞｰﾑ", [
        (10, "REM ｼｭｰﾃｨﾝｸﾞ ｹﾞｰﾑ"),
        (20, 'PRINT"\U0001f152ｽﾍﾟｰｽ ｷｰ ﾃﾞ ﾀﾏ ｦ ｳﾁﾏｽ"'),
        (30, 'PRINT"ﾃｷ ｦ ｾﾞﾝﾌﾞ ﾀｵｾﾊﾞ ｸﾘｱ ﾃﾞｽ"'),
        (40, 'PRINT"ｽｺｱ:";S'),
        (50, 'PRINT"ｹﾞｰﾑ ｵｰﾊﾞｰ"'),
    ]),
    "ja_kakeibo": ("ｶｹｲﾎﾞ", [
        (10, "REM ｶｹｲﾎﾞ ﾌﾟﾛｸﾞﾗﾑ"),
        (20, 'INPUT"ﾋﾂﾞｹ ｦ ｲﾚﾃｸﾀﾞｻｲ";D$'),
        (30, 'INPUT"ｷﾝｶﾞｸ";K'),
        (40, 'PRINT"ｺﾞｳｹｲ ";T;"{70}"'),
        (50, 'PRINT"ﾃﾞｰﾀ ｦ ﾃｰﾌﾟ ﾆ ｾｰﾌﾞ ｼﾏｽ"'),
    ]),
    "ja_quiz": ("ｸｲｽﾞ", [
        (10, "REM ｸｲｽﾞ"),
        (20, "DATA ﾆﾎﾝ,ﾄｳｷｮｳ,ｱﾒﾘｶ,ﾜｼﾝﾄﾝ"),
        (30, 'PRINT"ｺﾉ ｸﾆ ﾉ ｼｭﾄ ﾊ ﾄﾞｺ ﾃﾞｽｶ"'),
        (40, 'INPUT A$:IF A$=B$ THEN PRINT"ｾｲｶｲ!":GOTO 60'),
        (50, 'PRINT"ｻﾞﾝﾈﾝ"'),
        (60, "GOTO 30"),
    ]),
    "ja_clock": ("ﾄｹｲ", [
        (10, "REM ﾄｹｲ"),
        (20, 'INPUT"ｲﾏ ﾉ ｼﾞｶﾝ";H,M'),
        (30, 'PRINT H;"ｼﾞ";M;"ﾌﾝ"'),
        (40, 'PRINT"{78}ｶﾞ ｶﾜﾘﾏｼﾀ"'),
    ]),
    "ja_short": ("KANA", [
        (10, 'PRINT"ﾊｲ"'),
        (20, 'PRINT"ｲｲｴ"'),
        (30, "REM ｶﾗ"),
    ]),
    "ja_menu": ("MENU", [
        (10, 'PRINT"\U0001f152{D0}{E0}{E0}{E0}{CE}"'),
        (20, 'PRINT"{FD}ﾒﾆｭｰ{FD}"'),
        (30, 'PRINT"1.ｽﾀｰﾄ  2.ｵﾜﾘ"'),
        (40, 'INPUT"ﾊﾞﾝｺﾞｳ ｦ ｴﾗﾝﾃﾞ ｸﾀﾞｻｲ";N'),
        (50, 'ON N GOTO 100,200'),
    ]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (stem, (name, lines, comment)) in enumerate(EUROPEAN.items()):
        # Names padded the ways real tapes are: CRs, spaces or zeros after the first CR.
        padding = [b"\x0d", b" ", b"\x00"][i % 3]
        data, listing = tape(name, lines, True, comment, padding,
                             joypad=bytes(comment[8:24].ljust(16, b"\x00")))
        with open(os.path.join(OUT, "eu_" + stem + ".mzt"), "wb") as f:
            f.write(data)
        with open(os.path.join(OUT, "eu_" + stem + ".listing"), "wb") as f:
            f.write(listing)
    for stem, (name, lines) in JAPANESE.items():
        data, listing = tape(name, lines, False)
        with open(os.path.join(OUT, stem + ".mzt"), "wb") as f:
            f.write(data)
        with open(os.path.join(OUT, stem + ".listing"), "wb") as f:
            f.write(listing)
    return 0


if __name__ == "__main__":
    sys.exit(main())
