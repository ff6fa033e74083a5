/*
 * Splits CSV text into records with a small state machine. readLine cuts off one physical line,
 * and next feeds its characters through the states, fetching further lines while a quoted field is
 * still open. pos_ and line_ move together through the text, so records and errors can name the
 * line they started on. readAll repeats next until the end or the first error.
 */
#include "localization/CSVReader.h"

namespace localization {

CSVReader::CSVReader(std::string_view text) : text_(text) {
    // The mark is three bytes long; left in place, it would become part of the first header field.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

CSVReader::Result CSVReader::fail(const std::string& what, int line) {
    error_ = what;
    errorLine_ = line;
    // Moving to the end makes a further call of next return End instead of parsing on from the
    // middle of a broken record.
    pos_ = text_.size();
    return Result::Error;
}

bool CSVReader::readLine(std::string& line) {
    line.clear();
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view raw = text_.substr(pos_, end - pos_);
    line.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // A backslash as the last character of a line, or before anything but "n", is kept as it
        // is.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            line += '\n';
            ++i;
        } else {
            line += raw[i];
        }
    }
    pos_ = end;
    if (pos_ < text_.size()) {
        // A carriage-return line-feed pair is consumed as one line end, so line_ goes up by one
        // and not by two.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }
    return true;
}

CSVReader::Result CSVReader::next(std::vector<std::string>& fields) {
    fields.clear();
    // Skip control bytes (line ends included) before the record.
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) < 0x20) {
        char c = text_[pos_];
        // In a pair the carriage return is not counted, because the line feed after it will be; a
        // lone carriage return counts by itself.
        if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) ++line_;
        ++pos_;
    }
    if (pos_ >= text_.size()) return Result::End;
    recordLine_ = line_;

    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    State state = State::FieldStart;
    std::string field;
    std::string line;
    int quoteLine = 0;
    // readLine moves line_ past the line it returns, so the number is kept beforehand for the
    // error messages.
    int currentLine = line_;
    readLine(line);
    for (;;) {
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            switch (state) {
                case State::FieldStart:
                    if (c == '"') {
                        state = State::Quoted;
                        quoteLine = currentLine;
                    } else if (c == ',') {
                        // Two commas in a row give an empty field: a,,b becomes "a", "", "b".
                        fields.push_back(std::string());
                    } else {
                        field += c;
                        state = State::Unquoted;
                    }
                    break;
                case State::Unquoted:
                    if (c == ',') {
                        fields.push_back(std::move(field));
                        field.clear();
                        state = State::FieldStart;
                    } else {
                        field += c;
                    }
                    break;
                case State::Quoted:
                    if (c == '"') {
                        // A doubled quote adds one quote and skips the second: "say ""hi""" is
                        // read as say "hi".
                        if (i + 1 < line.size() && line[i + 1] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            state = State::AfterQuote;
                        }
                    } else {
                        field += c;
                    }
                    break;
                case State::AfterQuote:
                    if (c != ',')
                        return fail("unexpected text after the closing quote of field " +
                                        std::to_string(fields.size() + 1) +
                                        " (a double quote inside a quoted text must be doubled)",
                                    currentLine);
                    fields.push_back(std::move(field));
                    field.clear();
                    state = State::FieldStart;
                    break;
            }
        }
        if (state != State::Quoted) break;
        // The quoted field goes on on the next line; the line break belongs to the text.
        currentLine = line_;
        if (!readLine(line))
            return fail("quoted field " + std::to_string(fields.size() + 1) + " opened on line " +
                            std::to_string(quoteLine) + " is never closed",
                        quoteLine);
        // The line end was consumed by readLine, so it is put back as a single line feed whatever
        // form it had in the file.
        field += '\n';
    }
    // A record that ends right after a comma has no empty last field.
    if (state == State::Unquoted || state == State::AfterQuote) fields.push_back(std::move(field));
    return Result::Record;
}

// The two lists grow in step: lines[i] is the line on which records[i] started. On an error they
// keep the records read before it.
bool CSVReader::readAll(std::string_view text, std::vector<std::vector<std::string>>& records,
                        std::vector<int>& lines, std::string& error, int& errorLine) {
    CSVReader reader(text);
    std::vector<std::string> fields;
    for (;;) {
        Result r = reader.next(fields);
        if (r == Result::End) return true;
        if (r == Result::Error) {
            error = reader.error();
            errorLine = reader.errorLine();
            return false;
        }
        records.push_back(fields);
        lines.push_back(reader.recordLine());
    }
}

}  // namespace localization
