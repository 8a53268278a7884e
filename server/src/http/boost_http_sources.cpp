// Beast's and Asio's compiled parts, built once here rather than in every file that includes
// them: the files that do are built for separate compilation (trivexa_boost_http).
#include <utility>  // boost 1.74 asio uses std::exchange without including it

#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>
