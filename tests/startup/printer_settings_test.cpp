// The printer settings file: absent, every key reads empty; what the till writes there stays.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/temp_root.h"
#include "startup/printer_settings.h"

using namespace till;

// Starts from a data folder without IMPRESSORA.INI. Every listed key reads as empty, and reading
// alone must not create the file.
TEST(PrinterSettings, AbsentFileReadsEmptyAndTheFirstWriteCreatesIt) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    for (const auto& s : {printer::FEED_LINES, printer::NOT_FISCAL_LINE, printer::FINAL_MESSAGE, printer::STORE_NAME,
                          printer::RECEIPT_NUMBER, printer::REDUCED})
        EXPECT_EQ(readPrinterSetting(s), "") << s.section;
    EXPECT_FALSE(plat::files::exists(kPrinterSettingsFile));

    // The first write creates the file. The expected bytes below show the order: sections in the
    // order their keys were first written, CR LF line ends, and both COO keys under one section
    // header.
    EXPECT_TRUE(writePrinterSetting(printer::RECEIPT_NUMBER, "000123"));
    EXPECT_TRUE(writePrinterSetting(printer::LAST_CANCELLED, "000120"));
    EXPECT_TRUE(writePrinterSetting(printer::REDUCED, "1"));
    EXPECT_EQ(readPrinterSetting(printer::RECEIPT_NUMBER), "000123");
    EXPECT_EQ(readPrinterSetting(printer::LAST_CANCELLED), "000120");
    EXPECT_EQ(readPrinterSetting(printer::REDUCED), "1");
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/IMPRESSORA.INI"),
              "[COO]\r\nCUPOM=000123\r\nULTIMO_CUPOM_CANCELADO=000120\r\n[REDUZIU]\r\nREDUZIU_Z=1\r\n");
}

TEST(PrinterSettings, TheStoresOwnLinesAreReadAndKept) {
    TempRoot root;
    // This store file has a leading comment line and a key with spaces around '=' and a trailing
    // space. The reader must trim those spaces, so it returns "MERCADO CENTRAL".
    root.put("c/VARELO/DADOS/IMPRESSORA.INI",
             "; cabecalho da loja\r\n[NOME_CLIENTE]\r\nNOME = MERCADO CENTRAL \r\n[PULAR_QUANTAS_LINHAS_NO_FINAL]\r\n"
             "QUANTAS_LINHAS=5\r\n");
    EXPECT_EQ(readPrinterSetting(printer::STORE_NAME), "MERCADO CENTRAL");
    EXPECT_EQ(readPrinterSetting(printer::FEED_LINES), "5");
    // Writing an unrelated key must leave the store's own lines intact. The rfind with position 0
    // checks that the comment line is still the file's exact prefix.
    EXPECT_TRUE(writePrinterSetting(printer::SERIES, "1"));
    EXPECT_EQ(readPrinterSetting(printer::STORE_NAME), "MERCADO CENTRAL");
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/IMPRESSORA.INI").rfind("; cabecalho da loja\r\n", 0), 0u);
}
