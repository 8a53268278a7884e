#pragma once

namespace boost::asio {
class io_context;
}

namespace trivexa::server {

// Which event loop the calling thread runs, so that work gathered during one turn of a loop can
// post itself to that same loop and run after the handlers already ready.
class EventLoopThread {
public:
    // Runs `loop` on the calling thread until it stops, known as the thread's loop meanwhile.
    static void Run(boost::asio::io_context& loop);
    // The loop the calling thread runs; null on a thread that runs none.
    static boost::asio::io_context* Current();
};

}  // namespace trivexa::server
