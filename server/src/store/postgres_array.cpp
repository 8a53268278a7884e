#include "store/postgres_array.h"

#include <endian.h>

#include <cstring>

namespace trivexa::server {

namespace {

// The types' fixed object ids in every PostgreSQL database.
std::uint32_t ElementOid(PostgresArray::Of element)
{
    switch (element) {
    case PostgresArray::Of::kText: return 25;
    case PostgresArray::Of::kBigint: return 20;
    case PostgresArray::Of::kDouble: return 701;
    }
    return 0;
}

// Where the null flag and the element count stand in the header.
constexpr size_t kNullsOffset = 4;
constexpr size_t kCountOffset = 12;
constexpr size_t kHeaderSize = 20;

}  // namespace

PostgresArray::PostgresArray(Of element, size_t reserve)
{
    bytes_.reserve(kHeaderSize + reserve);
    AppendInt32(1);  // dimensions
    AppendInt32(0);  // no nulls
    AppendInt32(ElementOid(element));
    AppendInt32(0);  // elements, counted as they are added
    AppendInt32(1);  // first index
}

void PostgresArray::Add(std::string_view text)
{
    StartElement(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
}

void PostgresArray::Add(std::int64_t number)
{
    StartElement(sizeof number);
    AppendInt64(static_cast<std::uint64_t>(number));
}

void PostgresArray::Add(double number)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    StartElement(sizeof bits);
    AppendInt64(bits);
}

void PostgresArray::AddNull()
{
    StartElement(0xffffffff);  // a length of -1
    std::uint32_t has_nulls = htobe32(1);
    std::memcpy(bytes_.data() + kNullsOffset, &has_nulls, sizeof has_nulls);
}

void PostgresArray::StartElement(std::uint32_t length)
{
    AppendInt32(length);
    std::uint32_t count = htobe32(++count_);
    std::memcpy(bytes_.data() + kCountOffset, &count, sizeof count);
}

void PostgresArray::AppendInt32(std::uint32_t value)
{
    value = htobe32(value);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PostgresArray::AppendInt64(std::uint64_t value)
{
    value = htobe64(value);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace trivexa::server
