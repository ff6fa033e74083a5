#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace localization {

// Reads the records of a localization CSV table one at a time.
//
// - A line ends at a carriage return, a line feed or a carriage-return line-feed pair. Before a record
//   starts every byte below the space character is skipped (empty lines, stray control bytes). A UTF-8
//   byte-order mark at the very start of the text is ignored.
// - In every line the two characters backslash and "n" become a line break before the fields are split.
// - Fields are separated by commas. A field that starts with a double quote runs to the next lone double
//   quote: commas and line breaks inside belong to the text (the record then continues on the next line,
//   with a line feed kept in the text), and two double quotes in a row stand for one.
// - A closing quote must be followed by a comma or the end of the line; anything else, and a quoted field
//   still open at the end of the text, is an error.
// - A line that ends with a comma has no empty last field: the record simply has one field less.
class CSVReader {
  public:
    enum class Result { Record, End, Error };

    explicit CSVReader(std::string_view text);

    // Reads the next record into fields. After Error, error() and errorLine() tell what and where; the
    // reader then stays at the end.
    Result next(std::vector<std::string>& fields);

    // 1-based line on which the last record read started.
    int recordLine() const { return recordLine_; }
    const std::string& error() const { return error_; }
    int errorLine() const { return errorLine_; }

    // Reads every record of text; false with the error and its line when the text is malformed.
    static bool readAll(std::string_view text, std::vector<std::vector<std::string>>& records,
                        std::vector<int>& lines, std::string& error, int& errorLine);

  private:
    // The next physical line (without its line end) with backslash-n turned into line breaks; consumes
    // the line end. False at the end of the text.
    bool readLine(std::string& line);
    Result fail(const std::string& what, int line);

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int recordLine_ = 0;
    std::string error_;
    int errorLine_ = 0;
};

}  // namespace localization
