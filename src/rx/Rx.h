#pragma once

// Everything of the stream library in one include.
#include "rx/AsyncSubject.h"
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"
#include "rx/DisposableOwner.h"
#include "rx/FrameScheduler.h"
#include "rx/FromRoutine.h"
#include "rx/Observable.h"
#include "rx/Observer.h"
#include "rx/Return.h"
#include "rx/Subject.h"
#include "rx/Timer.h"
#include "rx/UnhandledError.h"
#include "rx/Unit.h"
#include "rx/WhenAll.h"
