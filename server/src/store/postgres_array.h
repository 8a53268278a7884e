#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trivexa::server {

// A one-dimensional array parameter in PostgreSQL's binary form: each element goes in as its
// bytes with a length in front, so a batch of documents is neither escaped here nor parsed
// character by character by the database.
class PostgresArray {
public:
    enum class Of { kText, kBigint, kDouble };

    // `reserve`: about how many bytes the elements will take, to grow the buffer once.
    explicit PostgresArray(Of element, size_t reserve = 0);

    // Each takes the element type the array was made for.
    void Add(std::string_view text);
    void Add(std::int64_t number);
    void Add(double number);
    void AddNull();

    std::string_view Bytes() const { return bytes_; }

private:
    // The element's length, and one more in the count.
    void StartElement(std::uint32_t length);
    void AppendInt32(std::uint32_t value);
    void AppendInt64(std::uint64_t value);

    std::string bytes_;
    std::uint32_t count_ = 0;
};

}  // namespace trivexa::server
