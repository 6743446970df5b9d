# make run   - install what is missing, build, start the module simulator and the configurator
# make check - install what is missing, build with sanitizers and run every test headless,
#              run the fuzzers, build the Debian package and check it
# make package - the Debian package dral-tools_<version>_<arch>.deb in build/
# make memcheck - the viewer's and the configurator's window tests under valgrind, plain Debug build
JOBS      ?= $(shell nproc)
BUILD     ?= build
CHECK     ?= build-check
FUZZ      ?= build-fuzz
MEMCHECK  ?= build-memcheck
SIM_PORT  ?= 1502
FUZZ_SECONDS ?= 60

.PHONY: run check deps build build-check test fuzz memcheck package package-check translations-update clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAL_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-demo.sh $(BUILD) $(SIM_PORT)

build-check: deps
	cmake -S . -B $(CHECK) -DCMAKE_BUILD_TYPE=Debug -DDRAL_SANITIZE=ON >/dev/null
	cmake --build $(CHECK) -j $(JOBS)

test: build-check
	cd $(CHECK) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz: deps
	scripts/run-fuzzers.sh $(FUZZ) $(FUZZ_SECONDS)

memcheck: deps
	scripts/memcheck.sh $(MEMCHECK) $(JOBS)

package: build
	cd $(BUILD) && cpack -G DEB >/dev/null && ls -1 $(CURDIR)/$(BUILD)/dral-tools_*.deb

package-check: package
	scripts/check-package.sh $(BUILD)

check: test fuzz package-check

translations-update: build
	cmake --build $(BUILD) --target translations-update

clean:
	rm -rf $(BUILD) $(CHECK) $(FUZZ) $(MEMCHECK)
