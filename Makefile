# make run   installs what is missing, builds and runs the simulator on the sample data
# make test  installs what is missing, builds with sanitizers and runs every test,
#            the trainee paths labelled flights included
# make flights  the same build, then only the trainee paths labelled flights
# make bench builds and runs the benchmarks
# make fuzz  builds the fuzz harnesses with clang and runs each FUZZ_SECONDS (default 60)
# make build-cost  builds the test and run trees from scratch and prints their CPU time
# make nd-gallery  flies the sample flight and writes the captain's ND frames
#            as PNG files into build/release/run/nd-gallery

# At most four jobs: on an 8-thread machine a build step at 8 jobs costs about
# a third more CPU time than at 4 (the cores' two threads share them), which
# puts make test over its CPU budget; with 4 the wall time grows a little.
# JOBS=N sets any other count.
JOBS ?= $(shell n=$$(nproc); echo $$(( n < 4 ? n : 4 )))
RELEASE := build/release
TESTBUILD := build/asan

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)

.PHONY: deps run test flights bench fuzz build-release build-test build-cost clean nd-gallery

deps:
	@bash scripts/install-deps.sh

# The edition that `make run` builds and runs (a330, or a320):
#   make run PX_EDITION=a320
PX_EDITION ?= a330

build-release: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPX_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target px_run_$(PX_EDITION)

run: build-release
	PX_EDITION=$(PX_EDITION) bash scripts/run-sim.sh $(RELEASE)

# Line tables only (-g1): what the sanitizers' reports need for file and line;
# full debug information cost about a sixth of the sanitizer build. The
# benchmark programs are compiled and linked here too (not run), so a change
# that would break make bench fails the test build. Compiled by clang: about
# a fifth less CPU time than GCC for the same sanitized tree, and its tests
# run faster; the release and bench trees stay with GCC, so the code is
# built by both.
build-test: deps
	CC=clang CXX=clang++ cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPX_SANITIZE=ON -DPX_BENCH=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" -DCMAKE_C_FLAGS_DEBUG="-g1 -O0"
	cmake --build $(TESTBUILD) -j $(JOBS)

test: build-test
	cd $(TESTBUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
	  ctest -j $(JOBS) --output-on-failure --timeout 600

# The trainee paths alone (testsupport/README.md), both editions.
flights: build-test
	cd $(TESTBUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
	  PXT_TRAINEE_SEEDS=$${PXT_TRAINEE_SEEDS:-20} ctest -j $(JOBS) --output-on-failure --timeout 600 -L flights

# The edition's gallery: nd_gallery into run/, nd_gallery_a320 into run320/.
GALLERY := $(if $(filter a320,$(PX_EDITION)),nd_gallery_a320,nd_gallery)
GALLERY_RUN := $(if $(filter a320,$(PX_EDITION)),run320,run)
nd-gallery: build-release
	cmake --build $(RELEASE) -j $(JOBS) --target $(GALLERY)
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $(RELEASE)/bin/$(GALLERY) $(RELEASE)/$(GALLERY_RUN)/nd-gallery

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_TESTS=OFF -DPX_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	bash scripts/run-bench.sh build/bench

fuzz:
	@bash scripts/install-deps.sh fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run-fuzz.sh

build-cost: deps
	bash scripts/build-cost.sh $(JOBS)

clean:
	rm -rf build
