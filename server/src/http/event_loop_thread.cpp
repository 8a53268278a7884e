/*
 * Remembers in a thread-local pointer which io_context a thread is running, so each thread sees
 * its own loop and needs no lock.
 */
#include "http/event_loop_thread.h"

#include <boost/asio/io_context.hpp>

namespace trivexa::server {

namespace {

thread_local boost::asio::io_context* current_loop = nullptr;

}  // namespace

void EventLoopThread::Run(boost::asio::io_context& loop)
{
    current_loop = &loop;
    loop.run();
    current_loop = nullptr;
}

boost::asio::io_context* EventLoopThread::Current() { return current_loop; }

}  // namespace trivexa::server
