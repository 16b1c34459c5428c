#!/usr/bin/python3
# The peer of the benchmark's journal to .xlsx: Python's xlsxwriter in constant-memory mode
# writing the journal's rows as it reads them from standard input, one voucher a line, fields
# separated by tabs: date (ISO), number, partner, title, document, text, receipt, payment,
# balance, rounding (amounts in ten-thousandths), attachments, voided ('T').
#   journal_xlsx.py OUTPUT.xlsx < rows
import datetime
import sys

import xlsxwriter

SCALE = 10000.0
CAPTIONS = ["Dátum", "Sorszám", "Ügyfél neve", "Jogcím", "Bizonylatszám", "Szöveg", "Bevétel", "Kiadás",
            "Egyenleg", "Kerekítés", "Melléklet"]


def main():
    book = xlsxwriter.Workbook(sys.argv[1], {"constant_memory": True})
    sheet = book.add_worksheet("Pénztárforgalom")
    bold = book.add_format({"bold": True})
    plain = {"date": {"num_format": "yyyy.mm.dd."}, "amount": {"num_format": "#,##0 [$Ft]"}, "text": {}}
    formats = {}
    for voided in (False, True):
        for kind, options in plain.items():
            options = dict(options)
            if voided:
                options["bg_color"] = "#FFC0C0"
            formats[(voided, kind)] = book.add_format(options)
    sheet.write_row(0, 0, CAPTIONS, bold)
    sheet.set_column(0, 0, 11)
    sheet.set_column(6, 9, 14)
    receipts = payments = rounding = 0
    row = 1
    for line in sys.stdin:
        f = line.rstrip("\n").split("\t")
        voided = f[11] == "T"
        text = formats[(voided, "text")]
        amount = formats[(voided, "amount")]
        sheet.write_datetime(row, 0, datetime.datetime.fromisoformat(f[0]), formats[(voided, "date")])
        sheet.write_string(row, 1, f[1], text)
        for column in range(2, 6):
            if f[column]:
                sheet.write_string(row, column, f[column], text)
        values = [int(v) for v in f[6:10]]
        for column, value in zip(range(6, 10), values):
            sheet.write_number(row, column, value / SCALE, amount)
        sheet.write_number(row, 10, int(f[10]), text)
        if not voided:
            receipts += values[0]
            payments += values[1]
            rounding += values[3]
        row += 1
    total = formats[(False, "amount")]
    sheet.write_number(row, 6, receipts / SCALE, total)
    sheet.write_number(row, 7, payments / SCALE, total)
    sheet.write_number(row, 8, (receipts - payments) / SCALE, total)
    sheet.write_number(row, 9, rounding / SCALE, total)
    book.close()


if __name__ == "__main__":
    sys.stdin.reconfigure(encoding="utf-8")
    main()
