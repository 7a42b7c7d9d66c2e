#ifndef VELMO_APP_MANGLE_H_
#define VELMO_APP_MANGLE_H_
#endif
