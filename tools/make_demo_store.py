#!/usr/bin/env python3
"""Writes the demo store under demo/root (a till root: C:\\X is c/X, \\\\SERVIDOR\\TRIVANO\\ is
unc/SERVIDOR/TRIVANO/).

The files are what the store's configurator and back office would leave: the server share with
the setup files, the operator list, the product base and the logo, and the till's own folder with
SETUP2.CFG and the key map. Every text file is Windows-1252 with CR LF line ends.

Run it from anywhere after changing the store below: python3 tools/make_demo_store.py
Check digits (CNPJ, IE, EAN-13) are computed here, so edit the data, never the files.
"""
import random
import sqlite3
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "demo" / "root"
SERVER = ROOT / "unc" / "SERVIDOR" / "TRIVANO"
SERVER_SHARE = "\\\\SERVIDOR\\TRIVANO\\"
STAMP = "20261213080000"

# Stored passwords in SETUP3.CFG: the password written backwards, each character code raised by
# this offset. The till lowers the codes by the same offset and reverses the text to check one;
# it reads the offset from C:\VARELO\DADOS\SERVICO_PDV.INI (3 when the file is absent).
PASSWORD_OFFSET = 3

# The till's service-mode settings: no service word and no test password, so service mode cannot
# be switched on in the demo.
SERVICE_SETTINGS = [
    "[SERVICO]",
    "PALAVRA=",
    "SENHA_TESTE=",
    f"DESLOCAMENTO={PASSWORD_OFFSET}",
]

# The card client settings: the exchange folder varelo-card_client serves and how long a call
# waits for its answer. The administrative password of the reversals stays the client's default.
TEF_SETTINGS = [
    "[TEF]",
    "PASTA=C:\\VARELO\\TEF\\",
    "LIMITE_SEGUNDOS=60",
]


def write_text(path: Path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    path.write_bytes(data)


# --- check digits ------------------------------------------------------------------------------

def ean13_digit(first12: str) -> str:
    s = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(first12))
    return str((10 - s % 10) % 10)


def ean13(first12: str) -> str:
    assert len(first12) == 12 and first12.isdigit()
    return first12 + ean13_digit(first12)


def cnpj(root12: str) -> str:
    def digit(ds, weights):
        r = sum(int(d) * w for d, w in zip(ds, weights)) % 11
        return "0" if r < 2 else str(11 - r)
    d1 = digit(root12, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
    d2 = digit(root12 + d1, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
    n = root12 + d1 + d2
    return f"{n[0:2]}.{n[2:5]}.{n[5:8]}/{n[8:12]}-{n[12:14]}"


def ie_sp(first8: str, d10_11: str) -> str:
    # Inscrição estadual of São Paulo (industry and trade): 12 digits, the 9th and the 12th check.
    d9 = sum(int(d) * w for d, w in zip(first8, [1, 3, 4, 5, 6, 7, 8, 10])) % 11 % 10
    body = first8 + str(d9) + d10_11
    d12 = sum(int(d) * w for d, w in zip(body, [3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2])) % 11 % 10
    n = body + str(d12)
    return f"{n[0:3]}.{n[3:6]}.{n[6:9]}.{n[9:12]}"


def scramble(password: str) -> str:
    return "".join(chr(ord(c) + PASSWORD_OFFSET) for c in reversed(password))


# --- the store ---------------------------------------------------------------------------------

STORE_CNPJ = cnpj("457893120001")
STORE_IE = ie_sp("14725836", "01")
ACCOUNTANT_CNPJ = cnpj("193746280001")

SETUP0 = {
    1: "SUPERMERCADO DEMONSTRAÇÃO",
    2: "SUPERMERCADO DEMONSTRAÇÃO LTDA",
    3: STORE_CNPJ,
    4: STORE_IE,
    5: "RUA DOS ANDRADAS, 1250",
    6: "SANTA IFIGÊNIA",
    7: "SÃO PAULO",
    8: "SP",
    9: "01208-000",
    10: "FONE: (11) 3221-4567",
    21: "SUPERMERCADO DEMONSTRAÇÃO",
    64: "1",
    66: "0",
    80: "0.00",
    88: "N",
    89: "N",
    91: "N",
    100: "N",
    104: "N",
    107: "N",
    108: "31/12/2027",
    109: "N",
    111: "N",
    113: "N",
}

SETUP1 = {
    1: "SEJA BEM-VINDO!",
    2: "BOAS COMPRAS!",
    3: "OBRIGADO PELA PREFERÊNCIA, VOLTE SEMPRE!",
    5: "N",
    6: "",
    7: "0",
    8: "0",
    11: "R$",
    12: "P",
    13: "S",
    14: "0",
    15: "N",
    16: "N",
    17: "N",
    18: "S",
    19: "N",
    20: "N",
    21: "S",
    22: "N",
    23: "N",
    24: "S",
    25: "N",
    26: "N",
    28: "0",
    29: "1000.00",
    30: "S",
    31: "N",
    33: "S",
    34: "S",
    35: "AVISO",
    36: "ATENCAO",
    37: "ERRO",
    38: "ESPERA",
    39: "BIP",
    40: "S",
    41: "3",
    43: "0",
    44: "N",
    45: "N",
    46: "0",
    47: "0",
    48: "N",
    49: "1",
    50: "0",
    58: "GAVETA",
    60: "0",
    68: "OBRIGADO PELA PREFERÊNCIA",
    69: "VOLTE SEMPRE!",
    70: "N",
    71: "5",
    72: "N",
    73: "N",
    74: "N",
    75: "N",
    76: "N",
    77: "N",
    78: "N",
    79: "N",
    80: "10",
    81: "0",
    83: "N",
    84: "0",
    85: "S",
    86: "0",
    89: "S",
    90: "N",
    91: "N",
    92: "1",
    93: "4",
    94: "N",
    95: "3",
    96: "N",
    97: "N",
    98: "N",
}

SETUP2 = {
    1: "1",
    2: SERVER_SHARE,
    3: SERVER_SHARE + "DADOS\\",
    4: "",
    6: "2",
    7: "1",
    8: "S",
    9: "DINHEIRO",
    10: "CARTAO",
    11: "CHEQUE",
    12: "TICKET",
    13: "OUTROS",
    14: "0",
    16: "0",
    17: "N",
    18: "A",
    19: "N",
    20: "",
    21: "N",
    22: "N",
    23: "N",
    24: "N",
    25: "N",
    26: "N",
    27: "S",
    28: "",
    29: "1",
    30: "N",
    31: "S,9600",
    32: "",
    34: "",
    35: "S",
    37: "0",
    38: "C:\\ACBrMonitorPLUS",
    39: "5",
    40: "N",
    41: "N",
    42: "1",
    43: "N",
    44: "S",
    45: "C:\\VARELO\\IMPRESSORA.TXT",
    46: "3",
    47: "N",
    48: "N",
    49: "3",
    50: "N",
    51: "N",
    52: "7A3F9C2E41B84D6F9E0A5C1B2D3E4F50",
    53: "3",
    54: "N",
    55: "N",
}

HIGHEST = {"SETUP0": 113, "SETUP1": 98, "SETUP2": 55}

# Operators and supervisors: code, type ("O" operator, "S" supervisor), name, password, card.
STAFF = [
    (1, "O", "MARIA", "1234", "1000001"),
    (2, "O", "JOÃO", "5678", "1000002"),
    (10, "S", "CARLOS", "9876", "9000010"),
    (11, "S", "ANA", "4321", "9000011"),
]

SALESPEOPLE = ["01 PAULO ROBERTO", "02 FERNANDA LIMA", "03 RICARDO GOMES"]

# Employees who may buy at the till: number, name, password.
EMPLOYEES = [(12, "JOSÉ CARLOS PEREIRA", "4455"), (27, "LUCIANA SOUZA", "7788")]

MODALITIES = ["CARTAO CREDITO", "CARTAO DEBITO", "PIX", "VALE ALIMENTACAO", "CHEQUE"]

ACCOUNTANT = [
    "CONTABILIDADE EXEMPLO",
    "CONTABILIDADE EXEMPLO S/S LTDA",
    ACCOUNTANT_CNPJ,
    "ISENTO",
    "AVENIDA SÃO JOÃO, 439",
    "CENTRO",
    "SÃO PAULO",
    "SP",
    "01035-000",
    "CRC 2SP012345/O-6",
]

# Key map written by the closed-till screen (code, label, action).
KEY_MAP = [
    ("019", "PAUSE", "CANC.ITEM."),
    ("069", "E", "ENTREGA EM DOMICÍLIO"),
    ("033", "PAGE UP", "DESCONTO TOTAL"),
    ("034", "PAGE DOWN", "DINHEIRO"),
    ("035", "END", "INDEFINIDO"),
    ("036", "HOME", "INDEFINIDO"),
    ("044", "PRINT SCREEN", "CHAMA A GERÊNCIA"),
    ("045", "INS", "PAG.DIVERSOS"),
    ("046", "DELETE", "DESCONTO ITEM"),
    ("112", "F1", "AJUDA"),
    ("113", "F2", "SUPRIMENTO"),
    ("114", "F3", "DIVERSOS"),
    ("115", "F4", "SANGRIA"),
    ("116", "F5", "GAVETA"),
    ("117", "F6", "CANC.CUPOM"),
    ("118", "F7", "INDEFINIDO"),
    ("119", "F8", "CLIENTE"),
    ("120", "F9", "CONSULTA"),
    ("121", "F10", "LISTAGEM"),
    ("122", "F11", "CARREGA PLU"),
    ("123", "F12", "BALANCA"),
]

# Tax classes: (tax code shown after "*", NCM-independent CFOP, CSOSN, federal %, state %).
BASIC = ("07", "5102", "102", 4.20, 7.00)      # basic basket, reduced ICMS
FOOD = ("12", "5102", "102", 6.10, 12.00)
GENERAL = ("18", "5102", "102", 13.45, 18.00)
ST = ("FF", "5405", "500", 15.03, 18.00)        # tax paid earlier in the chain
EXEMPT = ("II", "5102", "102", 3.10, 0.00)      # fresh produce

# Products: description (up to 40), department (complementary text), unit, price in cents, NCM,
# tax class, and extras: club price in cents, package factor, special, item limit.
PRODUCTS = [
    ("ARROZ BRANCO TIPO 1 VALE DOURADO 5KG", "MERCEARIA", "UN", 2790, "10063021", BASIC, {"club": 2590}),
    ("ARROZ PARBOILIZADO VALE DOURADO 5KG", "MERCEARIA", "UN", 2649, "10063021", BASIC, {}),
    ("FEIJÃO CARIOCA TIPO 1 BOM GRÃO 1KG", "MERCEARIA", "UN", 899, "07133319", BASIC, {}),
    ("FEIJÃO PRETO TIPO 1 BOM GRÃO 1KG", "MERCEARIA", "UN", 949, "07133390", BASIC, {}),
    ("CAFÉ TORRADO E MOÍDO SERRA ALTA 500G", "MERCEARIA", "UN", 2490, "09012100", FOOD, {"club": 2290}),
    ("CAFÉ EXTRA FORTE SERRA ALTA 250G", "MERCEARIA", "UN", 1349, "09012100", FOOD, {}),
    ("AÇÚCAR REFINADO DOCE VIDA 1KG", "MERCEARIA", "UN", 529, "17019900", BASIC, {}),
    ("AÇÚCAR CRISTAL DOCE VIDA 5KG", "MERCEARIA", "UN", 2190, "17011400", BASIC, {}),
    ("ÓLEO DE SOJA CAMPO BOM 900ML", "MERCEARIA", "UN", 799, "15079011", BASIC, {"limit": 5}),
    ("SAL REFINADO IODADO MAR AZUL 1KG", "MERCEARIA", "UN", 299, "25010020", BASIC, {}),
    ("MACARRÃO ESPAGUETE Nº 8 BELLA MASSA 500G", "MERCEARIA", "UN", 479, "19021900", BASIC, {}),
    ("MACARRÃO PARAFUSO BELLA MASSA 500G", "MERCEARIA", "UN", 479, "19021900", BASIC, {}),
    ("FARINHA DE TRIGO TIPO 1 MOINHO REAL 1KG", "MERCEARIA", "UN", 599, "11010010", BASIC, {}),
    ("FARINHA DE MANDIOCA TORRADA 500G", "MERCEARIA", "UN", 649, "11062000", BASIC, {}),
    ("MOLHO DE TOMATE TRADICIONAL SACHÊ 340G", "MERCEARIA", "UN", 299, "21032010", FOOD, {}),
    ("EXTRATO DE TOMATE BOA HORTA 190G", "MERCEARIA", "UN", 349, "20029090", FOOD, {}),
    ("BISCOITO CREAM CRACKER CROCANTE 400G", "MERCEARIA", "UN", 599, "19053100", FOOD, {}),
    ("BISCOITO RECHEADO CHOCOLATE 140G", "MERCEARIA", "UN", 279, "19053100", FOOD, {}),
    ("ACHOCOLATADO EM PÓ CACAU BOM 400G", "MERCEARIA", "UN", 899, "18069000", FOOD, {}),
    ("MILHO VERDE EM CONSERVA LATA 170G", "MERCEARIA", "UN", 399, "20058000", FOOD, {}),
    ("SARDINHA EM ÓLEO LATA 125G", "MERCEARIA", "UN", 549, "16041310", FOOD, {}),
    ("ATUM RALADO EM ÓLEO LATA 170G", "MERCEARIA", "UN", 899, "16041410", FOOD, {}),
    ("CHOCOLATE AO LEITE BARRA 90G", "MERCEARIA", "UN", 699, "18063210", GENERAL, {}),
    ("LEITE UHT INTEGRAL VACA MALHADA 1L", "LATICINIOS", "UN", 549, "04012010", BASIC, {}),
    ("LEITE UHT DESNATADO VACA MALHADA 1L", "LATICINIOS", "UN", 579, "04011010", BASIC, {}),
    ("LEITE UHT INTEGRAL VACA MALHADA 12X1L", "LATICINIOS", "CX", 6290, "04012010", BASIC, {"package": 12000}),
    ("MARGARINA COM SAL CREMOSA 500G", "LATICINIOS", "UN", 849, "15171000", BASIC, {}),
    ("MANTEIGA COM SAL 200G", "LATICINIOS", "UN", 1290, "04051000", FOOD, {}),
    ("IOGURTE NATURAL INTEGRAL 170G", "LATICINIOS", "UN", 329, "04032000", FOOD, {}),
    ("REQUEIJÃO CREMOSO COPO 200G", "LATICINIOS", "UN", 990, "04069090", FOOD, {}),
    ("OVOS BRANCOS GRANDES C/12", "HORTIFRUTI", "UN", 1290, "04072100", EXEMPT, {}),
    ("PÃO DE FORMA TRADICIONAL 500G", "PADARIA", "UN", 899, "19052010", FOOD, {}),
    ("REFRIGERANTE COLA GARRAFA 2L", "BEBIDAS", "UN", 999, "22021000", ST, {}),
    ("REFRIGERANTE GUARANÁ GARRAFA 2L", "BEBIDAS", "UN", 799, "22021000", ST, {}),
    ("ÁGUA MINERAL SEM GÁS 1,5L", "BEBIDAS", "UN", 249, "22011000", ST, {}),
    ("CERVEJA PILSEN LATA 350ML", "BEBIDAS", "UN", 399, "22030000", ST, {"club": 349}),
    ("SUCO DE LARANJA INTEGRAL 1L", "BEBIDAS", "UN", 1190, "20091200", FOOD, {}),
    ("CACHAÇA ENVELHECIDA 965ML", "BEBIDAS", "UN", 1490, "22084000", ST, {"special": True}),
    ("DETERGENTE LÍQUIDO NEUTRO 500ML", "LIMPEZA", "UN", 249, "34022000", GENERAL, {}),
    ("SABÃO EM PÓ MULTIAÇÃO 1,6KG", "LIMPEZA", "UN", 1990, "34022000", GENERAL, {}),
    ("AMACIANTE DE ROUPAS CONCENTRADO 2L", "LIMPEZA", "UN", 1290, "38099190", GENERAL, {}),
    ("ÁGUA SANITÁRIA 2L", "LIMPEZA", "UN", 599, "28289011", GENERAL, {}),
    ("ESPONJA DUPLA FACE PACOTE C/3", "LIMPEZA", "PC", 349, "39249000", GENERAL, {}),
    ("PAPEL HIGIÊNICO FOLHA DUPLA 12 ROLOS", "HIGIENE", "PC", 2190, "48181000", GENERAL, {}),
    ("SABONETE HIDRATANTE 90G", "HIGIENE", "UN", 229, "34011190", GENERAL, {}),
    ("CREME DENTAL MENTA 90G", "HIGIENE", "UN", 449, "33061000", GENERAL, {}),
    ("SHAMPOO USO DIÁRIO 350ML", "HIGIENE", "UN", 1490, "33051000", GENERAL, {}),
]

# Goods weighed and labelled in the store: product number (the scale-label number), description,
# department, price per kg in cents, NCM, tax class.
WEIGHED = [
    (101, "BANANA NANICA KG", "HORTIFRUTI", 599, "08039000", EXEMPT),
    (102, "TOMATE ITALIANO KG", "HORTIFRUTI", 849, "07020000", EXEMPT),
    (103, "BATATA LAVADA KG", "HORTIFRUTI", 529, "07019000", EXEMPT),
    (104, "CEBOLA NACIONAL KG", "HORTIFRUTI", 499, "07031019", EXEMPT),
    (105, "MAÇÃ GALA KG", "HORTIFRUTI", 1099, "08081000", EXEMPT),
    (106, "CARNE MOÍDA PATINHO KG", "ACOUGUE", 4290, "02013000", BASIC),
    (107, "QUEIJO MUSSARELA FATIADO KG", "FRIOS", 4990, "04061010", FOOD),
    (108, "PRESUNTO COZIDO FATIADO KG", "FRIOS", 3990, "16024100", FOOD),
    (109, "PÃO FRANCÊS KG", "PADARIA", 1690, "19059090", BASIC),
]


def fit(text: str, width: int) -> str:
    return text[:width].ljust(width)


def num(value: int, width: int) -> str:
    s = str(value).rjust(width, "0")
    assert len(s) == width, (value, width)
    return s


def product_record(code13, price, description, department, unit, ncm, tax, extra, internal):
    code_tax, cfop, csosn, federal, state = tax
    club = extra.get("club", 0)
    rec = (
        code13                                   # 1-13 code
        + num(price, 10)                         # 14-23 price in cents
        + fit(description, 40)                   # 24-63 description
        + fit(department, 19)                    # 64-82 complementary text
        + " "                                    # 83
        + fit(unit, 2)                           # 84-85 unit
        + fit(code_tax, 2)                       # 86-87 tax code
        + " " * 20                               # 88-107
        + num(price, 10)                         # 108-117 second price
        + " " * 20                               # 118-137
        + num(extra.get("package", 0), 10)       # 138-147 package factor (thousandths)
        + " " * 10                               # 148-157
        + num(price - club if club else 0, 10)   # 158-167 club saving per unit
        + fit(internal, 14)                      # 168-181 second code
        + "0"                                    # 182 flag
        + "0"                                    # 183 flag
        + " " * 9                                # 184-192
        + ("1" if extra.get("special") else "0")  # 193 special product
        + num(extra.get("limit", 0), 5)          # 194-198 quantity limit
        + " " * 4                                # 199-202
        + f"{federal + state:06.2f}"             # 203-208 approximate tax, percent
        + ncm                                    # 209-216 NCM
        + cfop                                   # 217-220 CFOP
        + csosn                                  # 221-223 CSOSN
        + "0 "                                   # 224-225 origin (national)
        + num(club, 10)                          # 226-235 club price
        + num(round(federal * 100), 10)          # 236-245 federal approximate tax x 100
        + num(round(state * 100), 10)            # 246-255 state approximate tax x 100
    )
    assert len(rec) == 255, (description, len(rec))
    return rec


def product_base():
    rng = random.Random(2026)
    makers = ["7891910", "7896102", "7898357", "7897001", "7893650", "7896415"]
    lines = ["BASEPDV " + STAMP + " SUPERMERCADO DEMONSTRACAO"]
    seen = set()
    for i, (desc, dept, unit, price, ncm, tax, extra) in enumerate(PRODUCTS):
        while True:
            code = ean13(rng.choice(makers) + "".join(rng.choice("0123456789") for _ in range(5)))
            if code not in seen:
                seen.add(code)
                break
        lines.append(product_record(code, price, desc, dept, unit, ncm, tax, extra, str(1001 + i)))
    for number, desc, dept, price, ncm, tax in WEIGHED:
        code = ean13(str(number).rjust(12, "0"))
        lines.append(product_record(code, price, desc, dept, "KG", ncm, tax, {}, str(number)))
    return lines


def scale_label(number: int, cents: int) -> str:
    # "2", product number in 4 digits, two fillers, amount in cents (5 digits), check digit.
    return ean13("2" + str(number).rjust(4, "0") + "00" + str(cents).rjust(5, "0"))


# Quotes prepared in the store (table ORCAMENTOS of CLIENTES_LOJA): number, sequence, code,
# quantity, unit price, description; the customer of each quote (name, address, phone@code).
QUOTES = [
    (1001, 1, "7891910588138", 1, 27.90, "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG"),
    (1001, 3, "0000000001014", 1.5, 5.99, "BANANA NANICA KG"),
    (1001, 2, "7891910079810", 6, 5.49, "LEITE UHT INTEGRAL VACA MALHADA 1L"),
    (1002, 1, "7898357133013", 2, 21.90, "PAPEL HIGIÊNICO FOLHA DUPLA 12 ROLOS"),
]
QUOTE_CUSTOMERS = {
    1001: ("MARIA APARECIDA SOUZA", "RUA AURORA, 512 - SÃO PAULO", "(11) 98877-6655@57"),
    1002: ("CONSUMIDOR", None, None),
}


def quote_databases(data: Path):
    # SQLite files where the server's Access databases would be: CLIENTES_LOJA (the quotes) and
    # orcacli (what each quote customer bought).
    for name in ("CLIENTES_LOJA.db", "orcacli.db"):
        (data / name).unlink(missing_ok=True)
    with sqlite3.connect(data / "CLIENTES_LOJA.db") as db:
        db.execute("CREATE TABLE ORCAMENTOS (NUMERO INTEGER, SEQUENCIA INTEGER, COD_PRODUTO TEXT, "
                   "QUANTIDADE REAL, UNITARIO REAL, DESCRICAO TEXT, CLIENTE TEXT, ENDERECO TEXT, "
                   "TELEFONE TEXT, DATA TEXT)")
        for number, seq, code, qty, price, desc in QUOTES:
            name, address, phone = QUOTE_CUSTOMERS[number]
            db.execute("INSERT INTO ORCAMENTOS VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       (number, seq, code, qty, price, desc, name, address, phone, "04/03/2026"))
    db.close()
    with sqlite3.connect(data / "orcacli.db") as db:
        db.execute("CREATE TABLE vendidos (codigo INTEGER, data TEXT, cod_produto TEXT, descricao TEXT, "
                   "unitario REAL, quantidade REAL)")
    db.close()


def setup_lines(table: dict, name: str, stamp: bool):
    highest = HIGHEST[name]
    assert max(table) <= highest and min(table) >= 1
    lines = [table.get(i, "") for i in range(1, highest + 1)]
    return ([STAMP] if stamp else []) + lines


def logo_bmp() -> bytes:
    # 48 x 24, 24-bit: a green badge with a white border and a yellow bar.
    w, h = 48, 24
    row_size = (w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h):  # bottom-up
        row = bytearray()
        for x in range(w):
            if x in (0, w - 1) or y in (0, h - 1):
                b, g, r = 255, 255, 255
            elif 9 <= y <= 14 and 6 <= x <= w - 7:
                b, g, r = 0, 215, 255
            else:
                b, g, r = 60, 140, 0
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def printer_settings():
    # The header and closing of the non-fiscal receipts the demo till prints.
    return [
        "[NOME_CLIENTE]", "NOME=" + SETUP0[2],
        "[ENDERECO]", "ENDERECO=" + SETUP0[5],
        "[BAIRRO]", "BAIRRO=" + SETUP0[6] + " - " + SETUP0[7] + "/" + SETUP0[8],
        "[TELEFONE]", "TELEFONE=(11) 3222-0000",
        "[CNPJ_CLIENTE]", "IMPRIME_O_CNPJ=S", "CNPJ=" + STORE_CNPJ,
        "[INSCRICAO_ESTADUAL_CLIENTE]", "IMPRIME_A_INSCRICAO=S", "INSCRICAO_ESTADUAL=" + STORE_IE,
        "[COLOCA_NAO_E_CUPOM_FISCAL]", "S_OU_N=S",
        "[MENSAGEM_FINAL]", "MENSAGEM_FINAL=OBRIGADO PELA PREFERÊNCIA!",
    ]


def main():
    data = SERVER / "DADOS"
    write_text(ROOT / "c" / "VARELO" / "TRIVANO.CFG", [SERVER_SHARE])
    write_text(data / "SETUP0.CFG", setup_lines(SETUP0, "SETUP0", True))
    write_text(data / "SETUP1.CFG", setup_lines(SETUP1, "SETUP1", True))
    setup3 = [STAMP]
    for code, kind, name, password, card in STAFF:
        setup3 += [str(code), kind, name, scramble(password), card]
    write_text(data / "SETUP3.CFG", setup3)
    write_text(data / "SETUP5.CFG", SALESPEOPLE)
    write_text(data / "SETUP_M.CFG", MODALITIES)
    write_text(data / "SETUPC.TXT", ACCOUNTANT)
    write_text(data / "FUNC.TXT", [
        num(n, 5) + fit(name, 39) + "".join(f"{ord(c):02d}" for c in password)
        for n, name, password in EMPLOYEES
    ])
    write_text(data / "BASEPDV.TXT", product_base())
    (data / "LOGO.BMP").write_bytes(logo_bmp())
    quote_databases(data)

    till = ROOT / "c" / "VARELO" / "DADOS"
    write_text(till / "SETUP2.CFG", setup_lines(SETUP2, "SETUP2", False))
    write_text(till / "SERVICO_PDV.INI", SERVICE_SETTINGS)
    write_text(till / "TEF.INI", TEF_SETTINGS)
    write_text(till / "IMPRESSORA.INI", printer_settings())
    write_text(till / "TECLADO.TXT", [code + label.ljust(13) + action for code, label, action in KEY_MAP])

    monitor = ROOT / "c" / "ACBrMonitorPLUS"
    write_text(monitor / "envia.ini", ["[NFCe]", "Pasta=C:\\Q7NFCE"])
    write_text(monitor / "ACBrMonitor.ini", ["[WebService]", "Ambiente=1", "Versao=4.00"])

    print("CNPJ", STORE_CNPJ, "IE", STORE_IE, "accountant", ACCOUNTANT_CNPJ)
    print("labels: banana 2,000 kg", scale_label(101, 2 * 599),
          "| mussarela 0,400 kg", scale_label(107, 4 * 4990 // 10))


if __name__ == "__main__":
    main()
